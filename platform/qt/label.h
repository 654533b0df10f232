#pragma once

#include <QLabel>

// A caption that sizes itself to its text in whatever font it is given, as
// an auto-sized label does, so that the whole caption always shows. A free
// label keeps its top and the edge its text is justified to: a
// right-justified one grows to the left. A label aligned to its parent's top
// or bottom spans the parent's width and keeps to that edge, as tall as its
// text; a caption wider than the parent is drawn in a font just small
// enough to fit.
class TLabel final : public QLabel {
 public:
  enum class Align { None, Top, Bottom };

  TLabel(const QString& caption, Align align, Qt::Alignment alignment, QWidget* parent);

  // Places a free label from its design bounds; its size then follows the caption.
  void SetBounds(const QRect& bounds);
  void SetCaption(const QString& caption);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Sizes and places the label for its caption, its parent and the parent's font.
  void AdjustBounds();
  void FitFontToWidth(int width);

  const Align align_;
  QRect bounds_;
};
