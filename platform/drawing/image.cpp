#include "platform/drawing/image.h"

#include <algorithm>

Image::Image(int width, int height, Color background)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), bits_(OffsetOf(0, height_)) {
  FillRect({0, 0, width_, height_}, background);
}

Color Image::PixelAt(int x, int y) const {
  const std::uint8_t* pixel = &bits_[OffsetOf(x, y)];
  return {pixel[0], pixel[1], pixel[2]};
}

void Image::SetPixel(int x, int y, Color color) {
  std::uint8_t* pixel = &bits_[OffsetOf(x, y)];
  pixel[0] = color.red;
  pixel[1] = color.green;
  pixel[2] = color.blue;
}

void Image::FillRect(const Rect& rect, Color color) {
  // 64-bit bounds, so that a rectangle reaching past the int range clips too.
  const long long left = std::max<long long>(rect.left, 0);
  const long long top = std::max<long long>(rect.top, 0);
  const long long right = std::min<long long>(static_cast<long long>(rect.left) + rect.width, width_);
  const long long bottom = std::min<long long>(static_cast<long long>(rect.top) + rect.height, height_);
  for (long long y = top; y < bottom; ++y) {
    for (long long x = left; x < right; ++x) SetPixel(static_cast<int>(x), static_cast<int>(y), color);
  }
}
