#include "app/qt/band_text.h"

#include <QPainter>

namespace {

constexpr int kSwatchWidth = 14;
constexpr int kGap = 4;      // between a swatch and its caption
constexpr int kSpacing = 12;  // between two entries
// The text starts over the plot area's left edge, a unit in from the band's
// text area, which begins after the 40-unit corner panel.
constexpr int kInset = 1;

}  // namespace

BandText::BandText(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void BandText::SetContent(const BandContent& content) {
  content_ = content;
  update();
}

void BandText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.translate(kInset, 0);
  const int width = this->width() - kInset;
  painter.setClipRect(0, 0, width, height());
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics metrics = fontMetrics();
  int top = 2;
  if (!content_.note.empty()) {
    const QString note = metrics.elidedText(QString::fromStdString(content_.note), Qt::ElideMiddle, width);
    painter.drawText(QRect(0, top, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, note);
    top += metrics.height() + 2;
  }
  int x = 0;
  for (const LegendEntry& entry : content_.legend) {
    const QString caption = QString::fromStdString(entry.caption);
    const int middle = top + metrics.height() / 2;
    painter.fillRect(QRect(x, middle - 1, kSwatchWidth, 3), QColor(entry.color.red, entry.color.green, entry.color.blue));
    x += kSwatchWidth + kGap;
    painter.drawText(QRect(x, top, metrics.horizontalAdvance(caption), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     caption);
    x += metrics.horizontalAdvance(caption) + kSpacing;
  }
}
