/*
 * Keeps a caption fitted along one edge of its parent. Construction, a new caption and the
 * parent's resize or font change all end in AdjustBounds, which picks the font first and the
 * geometry from it.
 */
#include "app/qt/label.h"

#include <QEvent>

#include "app/form_look.h"

TLabel::TLabel(const QString& caption, Edge edge, QWidget* parent) : QLabel(caption, parent), edge_(edge) {
  setAlignment(Qt::AlignHCenter | (edge == Edge::Bottom ? Qt::AlignBottom : Qt::AlignTop));
  // The parent's size and font decide the label's: follow their changes.
  parent->installEventFilter(this);
  AdjustBounds();
}

void TLabel::SetCaption(const QString& caption) {
  setText(caption);
  AdjustBounds();
}

bool TLabel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) AdjustBounds();
  return QLabel::eventFilter(watched, event);
}

void TLabel::AdjustBounds() {
  const QWidget* parent = parentWidget();
  const QFont parentFont = parent->font();
  const auto fontOfHeight = [&](int pixels) {
    QFont font = parentFont;
    font.setPixelSize(pixels);
    return font;
  };
  const int largest = parentFont.pixelSize();
  // Measuring sets each candidate font on the label itself, so the label may be left in any size
  // tried and the chosen font has to be set again afterwards.
  const int pixels = CaptionFontPixels(largest, parent->width(), [&](int candidate) {
    setFont(fontOfHeight(candidate));
    return sizeHint().width();
  });
  setFont(pixels == largest ? parentFont : fontOfHeight(pixels));
  // Read only once the final font is set. At the bottom, a parent 100 high and a text 20 high give
  // a top of 80.
  const int height = sizeHint().height();
  setGeometry(0, edge_ == Edge::Top ? 0 : parent->height() - height, parent->width(), height);
}
