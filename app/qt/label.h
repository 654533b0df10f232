#pragma once

#include <QLabel>

// A caption along its parent's top or bottom: as wide as the parent and as
// tall as its text, in the parent's font, or in a font just small enough
// for a caption wider than the parent (the form's caption fitting) to show
// whole. A free label is a plain QLabel, placed by the form.
class TLabel final : public QLabel {
 public:
  enum class Edge { Top, Bottom };

  TLabel(const QString& caption, Edge edge, QWidget* parent);

  void SetCaption(const QString& caption);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Sizes and places the label for its caption, its parent and the parent's font.
  void AdjustBounds();

  const Edge edge_;
};
