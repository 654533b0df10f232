#pragma once

#include <QWidget>

#include <functional>

#include "platform/drawing/image.h"
#include "platform/drawing/raster_canvas.h"

// The main window's client area. Its picture lives in an image: drawing
// paints into the image and asks for an update, and a paint event only
// copies the image to the screen. The margin panels are child widgets that
// lie over it and hide what falls outside the plot area.
class ClientSurface final : public QWidget {
 public:
  explicit ClientSurface(QSize size, QWidget* parent = nullptr);

  const Image& Picture() const { return picture_; }
  Canvas& PictureCanvas() { return canvas_; }

  // Runs when the surface must be painted in full: after an invalidation,
  // with the picture freshly erased to the window colour.
  std::function<void()> OnPaint;
  // Runs after every change of the surface's size; a picture of a new size starts erased.
  std::function<void()> OnResize;

  // Queues a full repaint for when the event loop next runs: the picture is
  // erased to the window colour, OnPaint draws it from the state of that
  // moment, and the plot area's lowered frame is painted over it.
  void Invalidate();

  QSize sizeHint() const override { return designSize_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Repaint();

  QSize designSize_;
  Image picture_;
  RasterCanvas canvas_;
  bool repaintQueued_ = false;
  bool shownBefore_ = false;
};
