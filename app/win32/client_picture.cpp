/*
 * Holds a bitmap in a memory device context, with an image drawing straight into its pixels. Until
 * Fit gets a size above zero, the image is empty and PaintOn copies nothing. Release undoes Fit,
 * both for a new size and on destruction.
 */
#include "app/win32/client_picture.h"

#include <string>

#include "platform/exception.h"

ClientPicture::ClientPicture() : memoryDc_(CreateCompatibleDC(nullptr)) {
  if (!memoryDc_) throw Exception("Cannot make the window's picture");
}

ClientPicture::~ClientPicture() {
  Release();
  DeleteDC(memoryDc_);
}

void ClientPicture::Fit(int width, int height) {
  if (width == image_.Width() && height == image_.Height()) return;
  // Comes first, so that a failure below leaves an empty image and the next Fit tries again.
  Release();
  if (width <= 0 || height <= 0) return;  // minimised: nothing to show
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;  // rows from the top, as the image keeps them
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(memoryDc_, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_) throw Exception("Not enough memory for a picture of " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels");
  bitmapBefore_ = SelectObject(memoryDc_, bitmap_);
  image_ = Image(width, height, static_cast<std::uint32_t*>(bits), clWindow);
}

void ClientPicture::PaintOn(HDC target, const RECT& area) const {
  if (!bitmap_) return;
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, memoryDc_, area.left, area.top,
         SRCCOPY);
}

void ClientPicture::Release() {
  // Emptied before the bitmap, whose deletion frees the pixels.
  image_ = Image(0, 0, clWindow);
  if (!bitmap_) return;
  // A bitmap still selected into a device context cannot be deleted.
  SelectObject(memoryDc_, bitmapBefore_);
  DeleteObject(bitmap_);
  bitmap_ = nullptr;
}
