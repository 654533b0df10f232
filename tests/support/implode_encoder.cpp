/*
 * Compresses bytes into an implode stream of literals and back-references. ImplodeCompress drives
 * the work: at each position it asks Matcher for an earlier match, has ImplodeWriter emit a copy
 * or a literal, then inserts the positions just covered. ImplodeWriter sends every field through
 * Bits, which appends to the last byte, so calls must come in stream order with End last.
 * Matcher's window and length limits mirror the ranges that Copy accepts.
 */
#include "tests/support/implode_encoder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace {

// The last length row reaches 264 + 255 = 519, and that value marks the end of the stream, so
// copies stop one short of it.
constexpr int kLongestCopy = 518;
constexpr int kEndOfStream = 519;

// The length codes: the bits of each code in the order they are read, the
// length it stands for, and the number of plain bits that follow and are
// added to it.
struct LengthRow {
  const char* code;
  int base;
  int extraBits;
};

// Together the rows cover 2 to 519 without gap or overlap, and no code begins another. Length 20
// falls in the row based at 16: code 00010, then 4 in three bits.
constexpr LengthRow kLengthRows[] = {
    {"11", 3, 0},       {"101", 2, 0},       {"100", 4, 0},       {"011", 5, 0},
    {"0101", 6, 0},     {"0100", 7, 0},      {"0011", 8, 0},      {"00101", 9, 0},
    {"00100", 10, 1},   {"00011", 12, 2},    {"00010", 16, 3},    {"000011", 24, 4},
    {"000010", 40, 5},  {"000001", 72, 6},   {"0000001", 136, 7}, {"0000000", 264, 8},
};

}  // namespace

ImplodeWriter::ImplodeWriter(int literalMode, int dictionaryCode) : dictionaryCode_(dictionaryCode) {
  Bits(static_cast<std::uint32_t>(literalMode), 8);
  Bits(static_cast<std::uint32_t>(dictionaryCode), 8);
}

void ImplodeWriter::Bits(std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) {
    // The counter starts at 8 while no byte is held, so the very first bit appends a byte before
    // back() is used.
    if (usedBitsOfLastByte_ == 8) {
      bytes_.push_back(0);
      usedBitsOfLastByte_ = 0;
    }
    bytes_.back() |= static_cast<std::uint8_t>(((value >> i) & 1u) << usedBitsOfLastByte_);
    ++usedBitsOfLastByte_;
  }
}

void ImplodeWriter::CodeBits(const char* bits) {
  for (const char* bit = bits; *bit != '\0'; ++bit) Bits(*bit == '1' ? 1 : 0, 1);
}

void ImplodeWriter::BitsHighFirst(std::uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i) Bits((value >> i) & 1u, 1);
}

void ImplodeWriter::Literal(std::uint8_t byte) {
  Bits(0, 1);
  Bits(byte, 8);
}

void ImplodeWriter::LengthCode(int length) {
  for (const LengthRow& row : kLengthRows) {
    if (length >= row.base && length < row.base + (1 << row.extraBits)) {
      CodeBits(row.code);
      Bits(static_cast<std::uint32_t>(length - row.base), row.extraBits);
      return;
    }
  }
}

// The distance codes, for high parts 0 to 63.
void ImplodeWriter::DistanceCode(int high) {
  if (high == 0) {
    CodeBits("11");
  } else if (high <= 2) {
    CodeBits("101");
    Bits(static_cast<std::uint32_t>(2 - high), 1);
  } else if (high <= 6) {
    CodeBits("100");
    BitsHighFirst(static_cast<std::uint32_t>(6 - high), 2);
  } else if (high <= 21) {
    // Here 22 - high runs from 15 down to 1. Four zero bits never occur, which leaves 010000 free
    // to begin the codes for 22 and 23.
    CodeBits("01");
    BitsHighFirst(static_cast<std::uint32_t>(22 - high), 4);
  } else if (high <= 23) {
    CodeBits("010000");
    Bits(static_cast<std::uint32_t>(23 - high), 1);
  } else if (high <= 39) {
    CodeBits("001");
    BitsHighFirst(static_cast<std::uint32_t>(39 - high), 4);
  } else if (high <= 47) {
    CodeBits("0001");
    BitsHighFirst(static_cast<std::uint32_t>(47 - high), 3);
  } else {
    CodeBits("0000");
    BitsHighFirst(static_cast<std::uint32_t>(63 - high), 4);
  }
}

void ImplodeWriter::Copy(int length, int distance) {
  const int lowBits = length == 2 ? 2 : dictionaryCode_;
  // Both checks precede the first bit written, so a refused copy leaves the stream as it was.
  if (length < 2 || length > kLongestCopy) throw std::out_of_range("copy length outside 2..518");
  if (distance < 0 || (distance >> lowBits) > 63) throw std::out_of_range("copy distance does not fit the code");
  Bits(1, 1);
  LengthCode(length);
  // With dictionary code 4, length 3 and distance 100, the high part is 6 and the low four bits
  // hold 4.
  DistanceCode(distance >> lowBits);
  Bits(static_cast<std::uint32_t>(distance) & ((1u << lowBits) - 1), lowBits);
}

void ImplodeWriter::End() {
  Bits(1, 1);
  CodeBits("0000000");
  Bits(kEndOfStream - 264, 8);
}

namespace {

// Greedy matching: at each position the longest earlier match within reach
// (found through chains of positions with the same three-byte hash, or the
// last position of the same two bytes for a copy of length 2), else a literal.
class Matcher {
 public:
  // Holds a view of the data, not a copy, so the bytes must outlive the matcher.
  Matcher(std::span<const std::uint8_t> data, int windowSize)
      : data_(data), windowSize_(windowSize), previous_(data.size(), kNone) {
    head_.fill(kNone);
    lastPair_.fill(kNone);
  }

  struct Match {
    int length = 0;
    int distance = 0;
  };

  Match LongestAt(std::size_t position) const {
    Match best;
    if (position + 3 <= data_.size()) {
      int chain = kLongestChain;
      for (std::size_t candidate = head_[Hash(position)]; candidate != kNone && chain-- > 0;
           candidate = previous_[candidate]) {
        // Chains run from newest to oldest, so every later candidate would be farther away still.
        if (position - candidate > static_cast<std::size_t>(windowSize_)) break;
        const int length = MatchLength(candidate, position);
        // Strictly longer only: among equal lengths the nearest wins. The stored distance is one
        // less than the gap, so the preceding byte is 0.
        if (length > best.length) best = {length, static_cast<int>(position - candidate - 1)};
        if (length == kLongestCopy) break;
      }
    }
    if (best.length < 3 && position + 2 <= data_.size()) {
      const std::size_t candidate = lastPair_[Pair(position)];
      // A two-byte copy has just 2 low bits below the 6-bit high part, hence 256 places even when
      // the window is larger.
      const std::size_t reach = std::min<std::size_t>(256, static_cast<std::size_t>(windowSize_));
      if (candidate != kNone && position - candidate <= reach) best = {2, static_cast<int>(position - candidate - 1)};
    }
    // Chain candidates share a hash, not necessarily bytes, so a one-byte match can remain; no
    // copy code is that short.
    return best.length >= 2 ? best : Match{};
  }

  void Insert(std::size_t position) {
    if (position + 3 <= data_.size()) {
      std::size_t& head = head_[Hash(position)];
      previous_[position] = head;
      head = position;
    }
    if (position + 2 <= data_.size()) lastPair_[Pair(position)] = position;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr int kHashBits = 15;
  static constexpr int kLongestChain = 128;

  std::size_t Hash(std::size_t p) const {
    const std::uint32_t v = data_[p] | data_[p + 1] << 8 | data_[p + 2] << 16;
    return (v * 2654435761u) >> (32 - kHashBits);
  }
  std::size_t Pair(std::size_t p) const { return data_[p] | data_[p + 1] << 8; }

  // The match may run past `position` into bytes the copy itself produces, as in a repeated byte.
  // Limiting it by the data left after `position` bounds both reads, since `earlier` is smaller.
  int MatchLength(std::size_t earlier, std::size_t position) const {
    const std::size_t limit = std::min<std::size_t>(kLongestCopy, data_.size() - position);
    std::size_t length = 0;
    while (length < limit && data_[earlier + length] == data_[position + length]) ++length;
    return static_cast<int>(length);
  }

  std::span<const std::uint8_t> data_;
  int windowSize_;
  std::vector<std::size_t> previous_;
  std::array<std::size_t, std::size_t{1} << kHashBits> head_;
  std::array<std::size_t, 65536> lastPair_;
};

}  // namespace

std::vector<std::uint8_t> ImplodeCompress(std::span<const std::uint8_t> data, int dictionaryCode) {
  ImplodeWriter writer(0, dictionaryCode);
  // The two lookup arrays hold 98304 entries inside the object, so it lives on the heap rather
  // than the stack.
  auto matcher = std::make_unique<Matcher>(data, 64 << dictionaryCode);
  std::size_t position = 0;
  while (position < data.size()) {
    const Matcher::Match match = matcher->LongestAt(position);
    const std::size_t step = match.length > 0 ? static_cast<std::size_t>(match.length) : 1;
    if (match.length > 0) {
      writer.Copy(match.length, match.distance);
    } else {
      writer.Literal(data[position]);
    }
    // Positions inside a copy are inserted too, so later matches can start there. Inserting only
    // after the search keeps a position from matching itself.
    for (std::size_t i = 0; i < step; ++i) matcher->Insert(position + i);
    position += step;
  }
  writer.End();
  return writer.Bytes();
}
