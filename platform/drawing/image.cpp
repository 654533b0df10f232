/*
 * Creates, copies, moves and fills pictures whose pixels_ points either into owned_ or at the
 * caller's memory. Drawing goes through pixels_ alone, so it works alike for both. Whatever
 * replaces owned_ must therefore set pixels_ along with it.
 */
#include "platform/drawing/image.h"

#include <algorithm>
#include <utility>

Image::Image(int width, int height, Color background)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), owned_(PixelCount()), pixels_(owned_.data()) {
  FillRect({0, 0, width_, height_}, background);
}

Image::Image(int width, int height, std::uint32_t* pixels, Color background)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(pixels) {
  FillRect({0, 0, width_, height_}, background);
}

Image::Image(const Image& other)
    : width_(other.width_),
      height_(other.height_),
      owned_(other.pixels_, other.pixels_ + other.PixelCount()),
      pixels_(owned_.data()) {}

Image& Image::operator=(const Image& other) {
  // The temporary copy owns its pixels and is then moved in, so an image that used the caller's
  // memory lets go of it here and leaves those pixels unchanged.
  if (this != &other) *this = Image(other);
  return *this;
}

// The pixels move along (a vector's buffer keeps its address); the image
// moved from is left empty.
Image::Image(Image&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      owned_(std::move(other.owned_)),
      pixels_(std::exchange(other.pixels_, nullptr)) {}

Image& Image::operator=(Image&& other) noexcept {
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  owned_ = std::move(other.owned_);
  pixels_ = std::exchange(other.pixels_, nullptr);
  return *this;
}

void Image::FillRect(const Rect& rect, Color color) {
  // 64-bit bounds, so that a rectangle reaching past the int range clips too.
  const long long left = std::max<long long>(rect.left, 0);
  const long long top = std::max<long long>(rect.top, 0);
  // A rectangle with left -3 and width 5 ends at column 2, so columns 0 and 1 are filled.
  const long long right = std::min<long long>(static_cast<long long>(rect.left) + rect.width, width_);
  const long long bottom = std::min<long long>(static_cast<long long>(rect.top) + rect.height, height_);
  // Without this, std::fill would get a reversed range; an empty height needs no check, as the
  // loop then runs no rows.
  if (left >= right) return;
  const std::uint32_t word = WordOf(color);
  for (long long y = top; y < bottom; ++y) {
    std::uint32_t* row = pixels_ + IndexOf(0, static_cast<int>(y));
    std::fill(row + left, row + right, word);
  }
}
