#include "tests/support/png_file.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

bool ReadOwnPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& pixels) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  auto be32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
  };
  if (bytes.size() < 33 || std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") return false;
  width = static_cast<int>(be32(16));
  height = static_cast<int>(be32(20));
  const std::size_t idatLength = be32(33);
  if (std::string(bytes.begin() + 37, bytes.begin() + 41) != "IDAT") return false;
  std::vector<unsigned char> raw(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 3 + 1));
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, bytes.data() + 41, idatLength) != Z_OK || rawSize != raw.size()) return false;
  for (std::size_t at = 0; at < raw.size(); at += static_cast<std::size_t>(width) * 3 + 1) {
    if (raw[at] != 0) return false;
    pixels.insert(pixels.end(), raw.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                  raw.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(width) * 3 + 1));
  }
  return true;
}

namespace {

// PNG's Paeth predictor: of left, above and upper left, the one nearest to left + above - upper left.
int Paeth(int left, int above, int upperLeft) {
  const int estimate = left + above - upperLeft;
  const int toLeft = std::abs(estimate - left);
  const int toAbove = std::abs(estimate - above);
  const int toUpperLeft = std::abs(estimate - upperLeft);
  if (toLeft <= toAbove && toLeft <= toUpperLeft) return left;
  return toAbove <= toUpperLeft ? above : upperLeft;
}

}  // namespace

std::optional<Image> ReadPng(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  auto be32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
  };
  std::size_t width = 0, height = 0, channels = 0;
  std::vector<unsigned char> compressed;
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::size_t length = be32(at);
    if (at + 12 + length > bytes.size()) return std::nullopt;
    const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                           bytes.begin() + static_cast<std::ptrdiff_t>(at) + 8);
    const std::size_t data = at + 8;
    if (type == "IHDR") {
      width = be32(data);
      height = be32(data + 4);
      const int depth = bytes[data + 8], colorType = bytes[data + 9], interlace = bytes[data + 12];
      if (depth != 8 || interlace != 0 || (colorType != 2 && colorType != 6)) return std::nullopt;
      channels = colorType == 2 ? 3 : 4;
    } else if (type == "IDAT") {
      compressed.insert(compressed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(data),
                        bytes.begin() + static_cast<std::ptrdiff_t>(data + length));
    }
    at += 12 + length;
  }
  if (channels == 0 || width == 0 || height == 0) return std::nullopt;
  const std::size_t stride = width * channels;
  std::vector<unsigned char> raw(height * (stride + 1));
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != Z_OK || rawSize != raw.size()) {
    return std::nullopt;
  }
  Image image(static_cast<int>(width), static_cast<int>(height), clWindow);
  std::vector<unsigned char> previous(stride, 0), row(stride);
  for (std::size_t y = 0; y < height; ++y) {
    const unsigned char* line = raw.data() + y * (stride + 1);
    for (std::size_t x = 0; x < stride; ++x) {
      const int left = x >= channels ? row[x - channels] : 0;
      const int above = previous[x];
      const int upperLeft = x >= channels ? previous[x - channels] : 0;
      int predicted = 0;
      switch (line[0]) {
        case 0: predicted = 0; break;
        case 1: predicted = left; break;
        case 2: predicted = above; break;
        case 3: predicted = (left + above) / 2; break;
        case 4: predicted = Paeth(left, above, upperLeft); break;
        default: return std::nullopt;
      }
      row[x] = static_cast<unsigned char>(line[1 + x] + predicted);
    }
    for (std::size_t x = 0; x < width; ++x) {
      const unsigned char* pixel = row.data() + x * channels;
      image.SetPixel(static_cast<int>(x), static_cast<int>(y), {pixel[0], pixel[1], pixel[2]});
    }
    previous = row;
  }
  return image;
}
