#include "app/qt/client_surface.h"

#include <QImage>
#include <QPainter>

ClientSurface::ClientSurface(QSize size, QWidget* parent)
    : QWidget(parent), designSize_(size), picture_(size.width(), size.height(), clWindow) {
  resize(size);
  setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
}

void ClientSurface::paintEvent(QPaintEvent*) {
  const QImage view(reinterpret_cast<const uchar*>(picture_.Pixels()), picture_.Width(), picture_.Height(),
                    picture_.BytesPerLine(), QImage::Format_RGB32);
  QPainter(this).drawImage(0, 0, view);
}

void ClientSurface::resizeEvent(QResizeEvent*) {
  if (width() != picture_.Width() || height() != picture_.Height()) {
    picture_ = Image(width(), height(), clWindow);
  }
  if (OnResize) OnResize();
}

void ClientSurface::showEvent(QShowEvent*) {
  if (OnShow) OnShow();
}
