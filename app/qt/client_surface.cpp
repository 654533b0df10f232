#include "app/qt/client_surface.h"

#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "chart/screen_chart.h"

ClientSurface::ClientSurface(QSize size, QWidget* parent)
    : QWidget(parent), designSize_(size), picture_(size.width(), size.height(), clWindow) {
  resize(size);
  setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
}

void ClientSurface::paintEvent(QPaintEvent*) {
  QImage view(reinterpret_cast<const uchar*>(picture_.Pixels()), picture_.Width(), picture_.Height(),
              picture_.BytesPerLine(), QImage::Format_RGB32);
  view.setDevicePixelRatio(PixelRatio());
  QPainter(this).drawImage(QPointF(0, 0), view);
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
