/*
 * Keeps a caption's geometry in step with its text, its parent and the parent's font. A new
 * caption, new bounds or a change in the parent all lead to AdjustBounds, which gives a free label
 * its text's own size, or fits the font and then spans the parent. The constructor needs a
 * non-null parent.
 */
#include "platform/qt/label.h"

#include <QEvent>

#include <algorithm>

#include "platform/fitting_size.h"

TLabel::TLabel(const QString& caption, Align align, Qt::Alignment alignment, QWidget* parent)
    : QLabel(caption, parent), align_(align) {
  setAlignment(alignment);
  // The parent's size and font decide the label's: follow their changes.
  parent->installEventFilter(this);
  AdjustBounds();
}

void TLabel::SetBounds(const QRect& bounds) {
  bounds_ = bounds;
  AdjustBounds();
}

void TLabel::SetCaption(const QString& caption) {
  setText(caption);
  AdjustBounds();
}

bool TLabel::eventFilter(QObject* watched, QEvent* event) {
  // The parent already has its new size or font here, and still handles the event itself
  // afterwards.
  if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) AdjustBounds();
  return QLabel::eventFilter(watched, event);
}

void TLabel::AdjustBounds() {
  const QWidget* parent = parentWidget();
  if (align_ == Align::None) {
    const QSize size = sizeHint();
    // QRect::right() is one less than left plus width: bounds from 10, 50 wide, have right() 59,
    // so a text 30 wide starts at 30.
    const int left = alignment().testFlag(Qt::AlignRight) ? bounds_.right() + 1 - size.width() : bounds_.left();
    setGeometry(left, bounds_.top(), size.width(), size.height());
    return;
  }
  FitFontToWidth(parent->width());
  const int height = sizeHint().height();
  setGeometry(0, align_ == Align::Top ? 0 : parent->height() - height, parent->width(), height);
}

// Steps of a pixel, or of half a point for a font sized in points.
void TLabel::FitFontToWidth(int width) {
  const QFont parentFont = parentWidget()->font();
  const bool inPixels = parentFont.pixelSize() != -1;
  const auto fontOfSize = [&](int size) {
    QFont font = parentFont;
    if (inPixels) {
      font.setPixelSize(size);
    } else {
      font.setPointSizeF(size / 2.0);
    }
    return font;
  };
  const int largest = inPixels ? parentFont.pixelSize() : static_cast<int>(parentFont.pointSizeF() * 2);
  const int smallest = std::min(largest, inPixels ? 1 : 2);
  const int size = LargestFittingSize(largest, smallest, width, [&](int candidate) {
    setFont(fontOfSize(candidate));
    return sizeHint().width();
  });
  // The search leaves the last font it tried, so the chosen one is set again. At full size the
  // parent's own font is used, as whole steps lose fractions: 9.3 points becomes 18 half points,
  // which would give 9.
  setFont(size == largest ? parentFont : fontOfSize(size));
}
