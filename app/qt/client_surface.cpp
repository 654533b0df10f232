#include "app/qt/client_surface.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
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

void ClientSurface::SetMarginText(const MarginPicture& picture) {
  marginText_ = picture;
  update();
}

void ClientSurface::mouseMoveEvent(QMouseEvent* event) {
  if (OnPointerMove) OnPointerMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void ClientSurface::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && OnPointerPress) OnPointerPress(at.x(), at.y());
}

void ClientSurface::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && OnPointerRelease) OnPointerRelease(at.x(), at.y());
}

void ClientSurface::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnDoubleClick) OnDoubleClick();
}

void ClientSurface::leaveEvent(QEvent*) {
  if (OnPointerLeave) OnPointerLeave();
}

// Copies to the screen only the part of the picture that the event asks
// for, with the margins laid over it, then the margins' text.
void ClientSurface::paintEvent(QPaintEvent* event) {
  const double ratio = PixelRatio();
  const QRect asked = event->rect();
  const QRect pixels =
      QRectF(asked.x() * ratio, asked.y() * ratio, asked.width() * ratio, asked.height() * ratio).toAlignedRect() &
      QRect(0, 0, picture_.Width(), picture_.Height());
  QImage shown = PictureWithMargins(pixels);
  shown.setDevicePixelRatio(ratio);
  QPainter painter(this);
  painter.drawImage(QPointF(pixels.x() / ratio, pixels.y() / ratio), shown);
  PaintMarginText(painter);
}

// The margins' text in the window's font and text colour, each piece in its
// box, and the swatches in their colours.
void ClientSurface::PaintMarginText(QPainter& painter) const {
  painter.setPen(palette().color(QPalette::WindowText));
  const auto rect = [](const Rect& r) { return QRect(r.left, r.top, r.width, r.height); };
  for (const MarginItem& item : marginText_.items) {
    if (const PlacedSwatch* swatch = std::get_if<PlacedSwatch>(&item)) {
      painter.fillRect(rect(swatch->box), QColor(swatch->color.red, swatch->color.green, swatch->color.blue));
      continue;
    }
    if (const PlacedOutline* outline = std::get_if<PlacedOutline>(&item)) {
      painter.fillRect(rect(outline->box), palette().color(QPalette::WindowText));
      continue;
    }
    const PlacedText& text = std::get<PlacedText>(item);
    const QColor textColour = text.color ? QColor(text.color->red, text.color->green, text.color->blue)
                                         : palette().color(QPalette::WindowText);
    painter.setPen(textColour);
    const Qt::Alignment across = text.align == TextAlign::Left     ? Qt::AlignLeft
                                 : text.align == TextAlign::Center ? Qt::AlignHCenter
                                                                   : Qt::AlignRight;
    painter.drawText(rect(text.box), across | Qt::AlignVCenter, QString::fromStdString(text.text));
  }
}

// The margins are laid over a copy of the picture, pixel for pixel: at a
// ratio such as 1.5 their edges in units fall between two pixels, and
// widgets placed there would hide half of the plot area's frame on one side
// and none on the other.
QImage ClientSurface::PictureWithMargins(const QRect& pixels) const {
  QImage shown = QImage(reinterpret_cast<const uchar*>(picture_.Pixels()), picture_.Width(), picture_.Height(),
                        picture_.BytesPerLine(), QImage::Format_RGB32)
                     .copy(pixels);
  const Rect plot =
      PlotLayout(width(), height(), 0, margins_.left, margins_.bottom, margins_.right).PlotAreaOn(ScreenScale(PixelRatio()));
  const QRegion margins = QRegion(pixels) - QRect(plot.left, plot.top, plot.width, plot.height);
  QPainter painter(&shown);
  painter.translate(-pixels.topLeft());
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
