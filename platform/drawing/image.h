#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/drawing/canvas.h"

// A picture of width x height pixels, each one 32-bit word 0x00RRGGBB, row
// after row from the top with no padding: the layout of Qt's RGB32 images and
// of Windows' top-down 32-bit DIB sections, so either shows it as it is.
// The pixels are the image's own, or memory that the caller owns and keeps
// alive (a DIB section's bits).
class Image {
 public:
  Image(int width, int height, Color background);
  Image(int width, int height, std::uint32_t* pixels, Color background);
  // A copy always owns its pixels.
  Image(const Image& other);
  Image& operator=(const Image& other);
  Image(Image&& other) noexcept;
  Image& operator=(Image&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BytesPerLine() const { return width_ * 4; }
  const std::uint32_t* Pixels() const { return pixels_; }

  Color PixelAt(int x, int y) const { return ColorOf(pixels_[IndexOf(x, y)]); }
  void SetPixel(int x, int y, Color color) { pixels_[IndexOf(x, y)] = WordOf(color); }
  // Fills the part of the rectangle that lies inside the picture.
  void FillRect(const Rect& rect, Color color);

  static constexpr std::uint32_t WordOf(Color color) {
    return std::uint32_t{color.red} << 16 | std::uint32_t{color.green} << 8 | color.blue;
  }
  static constexpr Color ColorOf(std::uint32_t word) {
    return {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
            static_cast<std::uint8_t>(word)};
  }

 private:
  std::size_t IndexOf(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  std::size_t PixelCount() const { return IndexOf(0, height_); }

  int width_;
  int height_;
  std::vector<std::uint32_t> owned_;
  std::uint32_t* pixels_;
};
