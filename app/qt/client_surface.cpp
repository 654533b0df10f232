#include "app/qt/client_surface.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include "chart/chart_scene.h"
#include "chart/plot_layout.h"

ClientSurface::ClientSurface(QSize size, QWidget* parent)
    : QWidget(parent), designSize_(size), picture_(size.width(), size.height(), clWindow) {
  resize(size);
  setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
  setMouseTracking(true);
}

void ClientSurface::SetMargins(const FormMargins& margins) {
  margins_ = margins;
  update();
}

void ClientSurface::SetAxisLabels(const std::vector<AxisLabel>& scores, const std::vector<AxisLabel>& turns) {
  scoreLabels_ = scores;
  turnLabels_ = turns;
  update();
}

void ClientSurface::mouseMoveEvent(QMouseEvent* event) {
  if (OnPointerMove) OnPointerMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void ClientSurface::leaveEvent(QEvent*) {
  if (OnPointerLeave) OnPointerLeave();
}

// The axis labels in the window's font and text colour, over the margins:
// each score's end kLabelGap units left of the plot area, centred on its
// line; each turn's centred under its turn.
void ClientSurface::paintEvent(QPaintEvent*) {
  QImage shown = PictureWithMargins();
  shown.setDevicePixelRatio(PixelRatio());
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), shown);
  painter.setPen(palette().color(QPalette::WindowText));
  const PlotLayout layout(width(), height(), 0, margins_.left, margins_.bottom);
  const Rect plot = layout.PlotArea();
  const int line = fontMetrics().height();
  for (const AxisLabel& label : scoreLabels_) {
    painter.drawText(QRect(0, label.at - line / 2, plot.left - kLabelGap, line), Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromStdString(label.text));
  }
  for (const AxisLabel& label : turnLabels_) {
    painter.drawText(QRect(label.at - 40, plot.top + plot.height + 1, 80, line), Qt::AlignHCenter | Qt::AlignVCenter,
                     QString::fromStdString(label.text));
  }
}

// The margins are laid over a copy of the picture, pixel for pixel: at a
// ratio such as 1.5 their edges in units fall between two pixels, and
// widgets placed there would hide half of the plot area's frame on one side
// and none on the other.
QImage ClientSurface::PictureWithMargins() const {
  QImage shown = QImage(reinterpret_cast<const uchar*>(picture_.Pixels()), picture_.Width(), picture_.Height(),
                        picture_.BytesPerLine(), QImage::Format_RGB32)
                     .copy();
  const Rect plot =
      PlotLayout(width(), height(), 0, margins_.left, margins_.bottom).PlotAreaOn(ScreenScale(PixelRatio()));
  const QRegion margins = QRegion(shown.rect()) - QRect(plot.left, plot.top, plot.width, plot.height);
  QPainter painter(&shown);
  for (const QRect& band : margins) painter.fillRect(band, palette().color(QPalette::Window));
  return shown;
}

void ClientSurface::resizeEvent(QResizeEvent*) { FitPicture(); }

void ClientSurface::FitPicture() {
  const ScreenScale scale(PixelRatio());
  const int pixelWidth = scale.PixelsIn(width());
  const int pixelHeight = scale.PixelsIn(height());
  if (pixelWidth != picture_.Width() || pixelHeight != picture_.Height()) {
    picture_ = Image(pixelWidth, pixelHeight, clWindow);
  }
  if (OnResize) OnResize();
}

void ClientSurface::showEvent(QShowEvent*) {
  // A move to a screen of another pixel ratio redraws the picture for it.
  if (!followsScreen_ && window()->windowHandle()) {
    connect(window()->windowHandle(), &QWindow::screenChanged, this, [this] { FitPicture(); });
    followsScreen_ = true;
  }
  if (OnShow) OnShow();
}
