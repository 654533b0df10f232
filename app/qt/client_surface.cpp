#include "app/qt/client_surface.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include "chart/plot_layout.h"

ClientSurface::ClientSurface(QSize size, QWidget* parent)
    : QWidget(parent), designSize_(size), picture_(size.width(), size.height(), clWindow) {
  resize(size);
  setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
}

void ClientSurface::paintEvent(QPaintEvent*) {
  QImage shown = PictureWithMargins();
  shown.setDevicePixelRatio(PixelRatio());
  QPainter(this).drawImage(QPointF(0, 0), shown);
}

// The margins are laid over a copy of the picture, pixel for pixel: at a
// ratio such as 1.5 their edges in units fall between two pixels, and
// widgets placed there would hide half of the plot area's frame on one side
// and none on the other.
QImage ClientSurface::PictureWithMargins() const {
  QImage shown = QImage(reinterpret_cast<const uchar*>(picture_.Pixels()), picture_.Width(), picture_.Height(),
                        picture_.BytesPerLine(), QImage::Format_RGB32)
                     .copy();
  const Rect plot = PlotLayout(width(), height(), 0).PlotAreaOn(ScreenScale(PixelRatio()));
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
