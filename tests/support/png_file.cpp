/*
 * Loads a PNG whole and picks it apart at fixed offsets, which works only when IDAT directly
 * follows IHDR. The image data is inflated in one call, then copied out row by row without the
 * filter bytes.
 */
#include "tests/support/png_file.h"

#include <zlib.h>

#include <cstdint>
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
  // The signature (8 bytes) and IHDR (4 length, 4 type, 13 data, 4 CRC) fill bytes 0 to 32, so the
  // next chunk has its length at 33, its type at 37 and its data at 41.
  const std::size_t idatLength = be32(33);
  if (std::string(bytes.begin() + 37, bytes.begin() + 41) != "IDAT") return false;
  // A row is one filter byte and three bytes per pixel: 2 by 2 pixels inflate to 2 * 7 = 14 bytes.
  std::vector<unsigned char> raw(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 3 + 1));
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, bytes.data() + 41, idatLength) != Z_OK || rawSize != raw.size()) return false;
  for (std::size_t at = 0; at < raw.size(); at += static_cast<std::size_t>(width) * 3 + 1) {
    if (raw[at] != 0) return false;
    // Rows are appended, so anything already in `pixels` stays in front of them.
    pixels.insert(pixels.end(), raw.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                  raw.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(width) * 3 + 1));
  }
  return true;
}
