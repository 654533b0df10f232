#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>

#include "app/form_layout.h"
#include "chart/margin_text.h"
#include "platform/drawing/image.h"

// The main window's client area. Its picture lives in an image at the
// screen's resolution: drawing paints into the image and asks for an
// update, and a paint event copies the image to the screen with the margins
// around the plot area laid over it, in the desktop's window colour. They
// hide what falls outside the plot area; the controls lie on them.
class ClientSurface final : public QWidget {
 public:
  explicit ClientSurface(QSize size, QWidget* parent = nullptr);

  const Image& Picture() const { return picture_; }
  Image& Picture() { return picture_; }

  // Screen pixels per unit of the surface.
  double PixelRatio() const { return devicePixelRatioF(); }

  // Runs after every change of the surface's size or of its screen's pixel
  // ratio; a picture of a new size starts erased.
  std::function<void()> OnResize;
  // Runs each time the surface is shown.
  std::function<void()> OnShow;
  // The pointer moved over the surface (in units), or left it.
  std::function<void(int x, int y)> OnPointerMove;
  std::function<void()> OnPointerLeave;
  // The left button pressed or released (in units), or double-clicked.
  std::function<void(int x, int y)> OnPointerPress;
  std::function<void(int x, int y)> OnPointerRelease;
  std::function<void()> OnDoubleClick;

  // The margins' widths, and the text and swatches drawn over them.
  void SetMargins(const FormMargins& margins);
  void SetMarginText(const MarginPicture& picture);

  QSize sizeHint() const override { return designSize_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // A new picture, erased, when the size in pixels has changed; then OnResize.
  void FitPicture();
  void PaintMarginText(QPainter& painter) const;
  // The picture's pixels in that rectangle, with the margins laid over them.
  QImage PictureWithMargins(const QRect& pixels) const;

  QSize designSize_;
  Image picture_;
  bool followsScreen_ = false;
  FormMargins margins_;
  MarginPicture marginText_;
};
