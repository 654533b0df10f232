/*
 * Builds the bitmap in one zero-filled buffer of its final size, then writes header fields and
 * pixels in place. What is not written, the row padding and the remaining header fields, stays 0.
 */
#include "platform/clipboard/dib.h"

#include <cstddef>

namespace {

constexpr std::size_t kHeaderSize = 40;

void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int k = 0; k < size; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

}  // namespace

std::vector<std::uint8_t> PackedDib(const Image& image) {
  const std::size_t width = static_cast<std::size_t>(image.Width());
  const std::size_t height = static_cast<std::size_t>(image.Height());
  // Rounds up to a multiple of 4: width 5 needs 15 bytes and gets (15 + 3) / 4 * 4 = 16.
  const std::size_t rowSize = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> dib(kHeaderSize + rowSize * height, 0);
  PutLittleEndian(dib, 0, kHeaderSize, 4);                                    // biSize
  PutLittleEndian(dib, 4, static_cast<std::uint32_t>(width), 4);              // biWidth
  PutLittleEndian(dib, 8, static_cast<std::uint32_t>(height), 4);             // biHeight: bottom-up
  PutLittleEndian(dib, 12, 1, 2);                                             // biPlanes
  PutLittleEndian(dib, 14, 24, 2);                                            // biBitCount; BI_RGB is 0
  PutLittleEndian(dib, 20, static_cast<std::uint32_t>(rowSize * height), 4);  // biSizeImage
  for (std::size_t y = 0; y < height; ++y) {
    // Turns the picture over: with height 3, image row 0 starts two rows past the header.
    std::uint8_t* row = dib.data() + kHeaderSize + (height - 1 - y) * rowSize;
    for (std::size_t x = 0; x < width; ++x) {
      const Color color = image.PixelAt(static_cast<int>(x), static_cast<int>(y));
      row[3 * x] = color.blue;
      row[3 * x + 1] = color.green;
      row[3 * x + 2] = color.red;
    }
  }
  return dib;
}
