#pragma once

// An implode encoder for tests, fuzz seeds and benchmarks: streams with
// uncoded literals (literal mode 0) and a dictionary code of 0 to 6.

#include <cstdint>
#include <span>
#include <vector>

// Writes a stream item by item, so that tests can make any stream they need,
// sound or not. Bits go out in the format's order: bytes in order, each from
// its least significant bit up; the last byte is padded with zero bits.
class ImplodeWriter {
 public:
  // Starts a stream with its two header bytes.
  ImplodeWriter(int literalMode, int dictionaryCode);

  // `count` (0 to 32) raw bits of `value`, lowest first.
  void Bits(std::uint32_t value, int count);
  void Literal(std::uint8_t byte);
  // A copy of `length` (2 to 518) bytes from `distance` + 1 places back. The
  // distance must fit the code: at most 255 for length 2 (2 low bits), else
  // below 64 << dictionary code. Throws std::out_of_range otherwise.
  void Copy(int length, int distance);
  // The end-of-stream code.
  void End();

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  // Bits of a code, given in the order they are read.
  void CodeBits(const char* bits);
  // A value whose first bit read is its highest ("reversed" in the decoder).
  void BitsHighFirst(std::uint32_t value, int count);
  void LengthCode(int length);
  void DistanceCode(int high);

  int dictionaryCode_;
  std::vector<std::uint8_t> bytes_;
  int usedBitsOfLastByte_ = 8;
};

// Compresses `data` into a whole stream (header, items, end code) with greedy
// matching over hash chains.
std::vector<std::uint8_t> ImplodeCompress(std::span<const std::uint8_t> data, int dictionaryCode);
