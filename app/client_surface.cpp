/*
 * Keeps the window's picture in an image and copies it to the screen when Qt asks. Invalidate
 * queues one Repaint, which erases, calls OnPaint and adds the frame; update then leads to
 * paintEvent.
 */
#include "app/client_surface.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

#include "chart/window_picture.h"
#include "platform/drawing/bevel.h"

ClientSurface::ClientSurface(QSize size, QWidget* parent)
    : QWidget(parent), designSize_(size), picture_(size.width(), size.height(), clWindow), canvas_(picture_) {
  resize(size);
  setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
}

void ClientSurface::Invalidate() {
  // Several calls before the event loop runs share one repaint.
  if (repaintQueued_) return;
  repaintQueued_ = true;
  QTimer::singleShot(0, this, [this] { Repaint(); });
}

void ClientSurface::Repaint() {
  // Cleared before OnPaint, so an Invalidate made while painting queues another repaint.
  repaintQueued_ = false;
  picture_.FillRect({0, 0, picture_.Width(), picture_.Height()}, clWindow);
  if (OnPaint) OnPaint();
  PaintLoweredBox(canvas_, PlotArea(picture_.Width(), picture_.Height()));
  update();
}

void ClientSurface::paintEvent(QPaintEvent*) {
  // QImage wraps the picture's bytes without copying them, so it needs the picture's own row
  // stride.
  const QImage view(picture_.Bits(), picture_.Width(), picture_.Height(), picture_.BytesPerLine(),
                    QImage::Format_RGB888);
  QPainter(this).drawImage(0, 0, view);
}

void ClientSurface::resizeEvent(QResizeEvent*) {
  if (width() != picture_.Width() || height() != picture_.Height()) {
    picture_ = Image(width(), height(), clWindow);
  }
  if (OnResize) OnResize();
}

void ClientSurface::showEvent(QShowEvent*) {
  // The first showing paints the whole window, whatever was drawn before.
  if (!shownBefore_) Invalidate();
  shownBefore_ = true;
}
