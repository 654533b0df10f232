/*
 * Wraps the picture's pixels in a QImage without copying them and gives Qt's clipboard a copy.
 */
#include "platform/clipboard/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

bool QtClipboard::SetImage(const Image& image) {
  const QImage shown(reinterpret_cast<const uchar*>(image.Pixels()), image.Width(), image.Height(),
                     image.BytesPerLine(), QImage::Format_RGB32);
  // The deep copy lets the clipboard's picture outlive image.
  QGuiApplication::clipboard()->setImage(shown.copy());
  return true;
}
