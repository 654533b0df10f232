/*
 * Builds a complete PNG in memory and hands it to WriteWholeFile in one piece. WritePng appends
 * the signature, the header chunk, a single data chunk with all the scanlines, and the end chunk,
 * in that order. AppendChunk frames each of them, and a failed compression returns before the file
 * is touched.
 */
#include "platform/drawing/png.h"

#include <zlib.h>

#include <string_view>
#include <vector>

namespace {

void AppendBigEndian32(std::vector<unsigned char>& out, std::uint32_t value) {
  // Highest byte first: 258 is appended as 0, 0, 1, 2.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// A chunk is its length, its type, its data and a CRC of type and data.
void AppendChunk(std::vector<unsigned char>& out, const char type[4], const std::vector<unsigned char>& data) {
  AppendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  // An index and not a pointer, because the inserts below may move the buffer. It lies after the
  // length, which the CRC leaves out.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  AppendBigEndian32(out, static_cast<std::uint32_t>(crc));
}

// The scanlines, each behind filter byte 0 (none), zlib-compressed.
bool CompressedScanlines(const Image& image, std::vector<unsigned char>& compressed) {
  std::vector<unsigned char> raw;
  // A row takes three bytes a pixel and its filter byte: 10 x 2 pixels need (30 + 1) * 2 = 62
  // bytes.
  raw.reserve((static_cast<std::size_t>(image.Width()) * 3 + 1) * static_cast<std::size_t>(image.Height()));
  for (int y = 0; y < image.Height(); ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.Width(); ++x) {
      const Color pixel = image.PixelAt(x, y);
      raw.insert(raw.end(), {pixel.red, pixel.green, pixel.blue});
    }
  }
  // The worst-case size. compress2 reads it as the room available and overwrites it with the
  // length used, to which the buffer is then cut.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  compressed.resize(size);
  if (compress2(compressed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
  compressed.resize(size);
  return true;
}

}  // namespace

FileWriteResult WritePng(const Image& image, const std::string& path) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> file(kSignature, kSignature + sizeof kSignature);

  std::vector<unsigned char> header;
  AppendBigEndian32(header, static_cast<std::uint32_t>(image.Width()));
  AppendBigEndian32(header, static_cast<std::uint32_t>(image.Height()));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, deflate, no filter choice, no interlace
  AppendChunk(file, "IHDR", header);

  std::vector<unsigned char> scanlines;
  if (!CompressedScanlines(image, scanlines)) return {false, "not enough memory to compress the picture"};
  AppendChunk(file, "IDAT", scanlines);
  AppendChunk(file, "IEND", {});
  return WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}
