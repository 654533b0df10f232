// The packed bitmap that the Windows clipboard takes, checked on every system.
#include "platform/clipboard/dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int k = size - 1; k >= 0; --k) value = value << 8 | bytes[at + k];
  return value;
}

TEST(PackedDib, HeaderThenRowsFromTheBottomInBlueGreenRedPaddedToFourBytes) {
  Image image(3, 2, clWindow);  // rows of 9 bytes, padded to 12
  image.SetPixel(0, 0, Color{1, 2, 3});
  image.SetPixel(2, 1, Color{200, 100, 50});
  const std::vector<std::uint8_t> dib = PackedDib(image);
  ASSERT_EQ(dib.size(), 40u + 2 * 12);
  const struct {
    std::size_t at;
    int size;
    std::uint32_t value;
  } fields[] = {
      {0, 4, 40},   // biSize
      {4, 4, 3},    // biWidth
      {8, 4, 2},    // biHeight: positive, rows from the bottom
      {12, 2, 1},   // biPlanes
      {14, 2, 24},  // biBitCount
      {16, 4, 0},   // biCompression: BI_RGB
      {20, 4, 24},  // biSizeImage
      {32, 4, 0},   // biClrUsed
  };
  for (const auto& f : fields) EXPECT_EQ(LittleEndian(dib, f.at, f.size), f.value) << "at " << f.at;
  const std::vector<std::uint8_t> bottomRow(dib.begin() + 40, dib.begin() + 52);
  const std::vector<std::uint8_t> topRow(dib.begin() + 52, dib.end());
  EXPECT_EQ(bottomRow, (std::vector<std::uint8_t>{255, 255, 255, 255, 255, 255, 50, 100, 200, 0, 0, 0}));
  EXPECT_EQ(topRow, (std::vector<std::uint8_t>{3, 2, 1, 255, 255, 255, 255, 255, 255, 0, 0, 0}));
}

}  // namespace
