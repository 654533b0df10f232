/*
 * Paints the note and legend it was last given: setting the content stores a copy and schedules a
 * repaint, which shifts the origin by the inset and draws each piece in its ready-made box.
 */
#include "app/qt/band_text.h"

#include <QPainter>

namespace {

// The band's text area starts a unit in, over the plot area's left edge:
// the places are laid out from there.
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
  // Set after the shift, so in shifted units: a widget 200 wide clips to 0..198, its own 1..199.
  painter.setClipRect(0, 0, width() - kInset, height());
  painter.setPen(palette().color(QPalette::WindowText));
  const auto rect = [](const Rect& r) { return QRect(r.left, r.top, r.width, r.height); };
  if (!content_.note.empty()) {
    const QRect box = rect(content_.noteBox);
    const TextWidth width = [this](std::string_view text) {
      return fontMetrics().horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    // Measured with the widget's own font; eliding then cuts what is still too wide.
    const std::string fitted = NoteWithin(content_, box.width(), width);
    const QString note = fontMetrics().elidedText(QString::fromStdString(fitted), Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, note);
  }
  // Stops at the shorter list: 3 places with 2 legend entries draw 2.
  for (std::size_t k = 0; k < content_.places.size() && k < content_.legend.size(); ++k) {
    const LegendPlace& place = content_.places[k];
    const Color colour = content_.legend[k].color;
    painter.fillRect(rect(place.swatch), QColor(colour.red, colour.green, colour.blue));
    painter.drawText(rect(place.nameBox), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(place.name));
  }
}
