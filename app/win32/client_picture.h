#pragma once

#include <windows.h>

#include "platform/drawing/image.h"

// The main window's picture: an image whose pixels are a DIB section's, so
// that drawing paints into the image and a paint only copies it to the
// screen. The margin panels are child windows that lie over it and hide
// what falls outside the plot area.
class ClientPicture {
 public:
  ClientPicture();
  ~ClientPicture();
  ClientPicture(const ClientPicture&) = delete;
  ClientPicture& operator=(const ClientPicture&) = delete;

  Image& Picture() { return image_; }

  // A new picture, erased to the window colour, when the size in pixels has
  // changed. Throws Exception when Windows has no memory for it.
  void Fit(int width, int height);

  // Copies the part of the picture inside the area to the device context.
  void PaintOn(HDC target, const RECT& area) const;

 private:
  void Release();

  HDC memoryDc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ bitmapBefore_ = nullptr;
  Image image_{0, 0, clWindow};
};
