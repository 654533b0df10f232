#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/drawing/canvas.h"

// A picture of width x height pixels, three bytes (red, green, blue) each,
// row after row from the top, with no padding between rows.
class Image {
 public:
  Image(int width, int height, Color background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BytesPerLine() const { return width_ * 3; }
  const std::uint8_t* Bits() const { return bits_.data(); }

  Color PixelAt(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Fills the part of the rectangle that lies inside the picture.
  void FillRect(const Rect& rect, Color color);

 private:
  std::size_t OffsetOf(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  }

  int width_;
  int height_;
  std::vector<std::uint8_t> bits_;
};
