// The implode decompressor.
//
// The format, as far as this decoder reads it:
// - The stream is a sequence of bits taken from the file's bytes in order, each
//   byte from its least significant bit up.
// - Two header bytes: the literal mode, which must be 0 (literals stored as
//   plain bytes), and the dictionary code k, 0 to 6, for a window of 64 << k
//   bytes (64 to 4096).
// - Then items, each introduced by one bit. 0: a literal, whose byte is in the
//   next 8 bits. 1: a copy, made of a length code (2 to 518 bytes, or 519 for
//   the end of the stream) and a distance D: a distance code for its high bits
//   followed by k plain low bits (2 low bits for copies of length 2). A copy
//   repeats, byte by byte, the bytes D + 1 places back, so it may overlap the
//   bytes it produces, and D = 0 repeats the last byte.
// - The length and distance codes are prefix codes, read one bit at a time;
//   below they are written out as decision trees, the first bit read deciding
//   the first branch.
#include "save/implode/explode.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kBlockWords = 4096;  // input is read in blocks of 16384 bytes
constexpr int kBlockBytes = kBlockWords * 4;
constexpr int kWindowCapacity = 4096;
constexpr int kOutputBlock = 4096;  // output is written in blocks of 4096 bytes
constexpr int kLargestDictionaryCode = 6;
constexpr int kLongestCopy = 518;
constexpr int kEndOfStream = 519;  // the length that ends the stream
constexpr int kCopyChunk = 16;     // copies move bytes in chunks of this size

// ---------------------------------------------------------------------------
// The module state. It lives for the program's run. Each call resets the
// reader, the output fill and the window position (implied by the fill, see
// below); the window's bytes and the input buffer carry over.
//
// While a call decodes, the bytes of the window sit in stream order in
// `history`, right before the output block, so that a copy reads its source
// as one run of bytes and never wraps. When the call ends, they go back into
// `window`, which uses its first window-size bytes circularly: the byte at
// output offset i (counted from the call's first byte, negative for the
// bytes of earlier calls) belongs at window index i modulo the window size.
struct DecoderState {
  std::FILE* input = nullptr;
  std::FILE* output = nullptr;

  // The bit reader. The block holds 4096 little-endian 32-bit words; `word`
  // holds the unconsumed bits of word `wordIndex` at its low end.
  std::uint8_t block[kBlockBytes] = {};
  int blockBytes = 0;  // bytes that the last block read delivered
  int wordIndex = 0;
  int bitsLeft = 0;
  std::uint32_t word = 0;
  bool pastEnd = false;  // a request asked for bits beyond the end of the input

  int dictionaryCode = 0;
  int windowSize = 0;
  std::uint8_t window[kWindowCapacity] = {};  // all zero when the program starts

  // The window's bytes in stream order, then the output block, then room for
  // a copy that runs past the block's end and for the chunked copy's overrun.
  std::uint8_t history[kWindowCapacity + kOutputBlock + kLongestCopy + kCopyChunk] = {};
  int outputFill = 0;  // bytes in the output block
  std::int64_t written = 0;  // bytes of this call's output in the blocks written
  std::int64_t outputLimit = 0;

  std::uint8_t* OutputBlock() { return history + kWindowCapacity; }
};

DecoderState state;

// ---------------------------------------------------------------------------
// Input and the bit reader.

std::uint32_t WordAt(int index) {
  const std::uint8_t* bytes = state.block + 4 * index;
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

void ReadNextBlock() {
  state.blockBytes = static_cast<int>(std::fread(state.block, 1, kBlockBytes, state.input));
}

// Moves on to the next word, reading the next block when the buffer is used up.
void MoveToNextWord() {
  ++state.wordIndex;
  if (state.wordIndex >= kBlockWords) {
    ReadNextBlock();
    state.wordIndex = 0;
  }
  state.word = WordAt(state.wordIndex);
  state.bitsLeft = 32;
}

// True when the first `bits` bits of the current block reach past its data.
bool PastEndOfData(int bits) { return bits > state.blockBytes * 8; }

// The next n bits (0 <= n <= 8), the first one read in the lowest bit. A
// request that uses up the current word exactly moves on to the next word at
// once, and so reads the next block before any of its bits is needed. Once a
// request goes beyond the end of the input, this and every later request
// yield 0 and `pastEnd` tells the decoder to stop.
unsigned GetBits(int n) {
  if (n == 0 || state.pastEnd) return 0;
  unsigned bits = 0;
  if (state.bitsLeft > n) {
    bits = state.word & ((1u << n) - 1);
    state.word >>= n;
    state.bitsLeft -= n;
  } else {
    const int kept = state.bitsLeft;
    const unsigned keptBits = state.word;
    // The rest of the current word is used up: in the last block, it may lie
    // past the data.
    if (kept > 0 && PastEndOfData((state.wordIndex + 1) * 32)) {
      state.pastEnd = true;
      return 0;
    }
    MoveToNextWord();
    bits = (GetBits(n - kept) << kept) | keptBits;
  }
  if (PastEndOfData(state.wordIndex * 32 + (32 - state.bitsLeft))) state.pastEnd = true;
  return bits;
}

// The code trees below read their bits from any source with GetBits(n): the
// input, or a fixed bit pattern when the lookup tables of the fast path are
// built from them at compile time.
struct InputBits {
  unsigned GetBits(int n) { return ::GetBits(n); }
};

// The next n bits, in the reverse order: the first bit read ends up highest.
template <typename Bits>
constexpr unsigned GetBitsReversed(Bits& bits, int n) {
  const unsigned value = bits.GetBits(n);
  unsigned reversed = 0;
  for (int i = 0; i < n; ++i) reversed |= ((value >> (n - 1 - i)) & 1u) << i;
  return reversed;
}

// ---------------------------------------------------------------------------
// The length code: 16 codes of 2 to 7 bits, each giving a base length and a
// number of plain bits that follow and are added to it.

struct LengthCode {
  int base;
  int extraBits;
};

template <typename Bits>
constexpr LengthCode ReadLengthCode(Bits& bits) {
  if (bits.GetBits(1)) {
    if (bits.GetBits(1)) return {3, 0};                     // 1 1
    return bits.GetBits(1) ? LengthCode{2, 0} : LengthCode{4, 0};  // 1 0 1 | 1 0 0
  }
  if (bits.GetBits(1)) {
    if (bits.GetBits(1)) return {5, 0};                     // 0 1 1
    return bits.GetBits(1) ? LengthCode{6, 0} : LengthCode{7, 0};  // 0 1 0 1 | 0 1 0 0
  }
  if (bits.GetBits(1)) {
    if (bits.GetBits(1)) return {8, 0};                     // 0 0 1 1
    return bits.GetBits(1) ? LengthCode{9, 0} : LengthCode{10, 1};  // 0 0 1 0 1 | 0 0 1 0 0
  }
  if (bits.GetBits(1)) return bits.GetBits(1) ? LengthCode{12, 2} : LengthCode{16, 3};  // 0 0 0 1 x
  if (bits.GetBits(1)) return bits.GetBits(1) ? LengthCode{24, 4} : LengthCode{40, 5};  // 0 0 0 0 1 x
  if (bits.GetBits(1)) return {72, 6};                                                  // 0 0 0 0 0 1
  return bits.GetBits(1) ? LengthCode{136, 7} : LengthCode{264, 8};  // 0 0 0 0 0 0 x
}

// A copy length, 2 to 518, or kEndOfStream (519: the code 0 0 0 0 0 0 0 with
// all eight plain bits set).
template <typename Bits>
constexpr int DecodeLength(Bits& bits) {
  const LengthCode code = ReadLengthCode(bits);
  return code.base + static_cast<int>(bits.GetBits(code.extraBits));
}

// The high part of a copy distance, 0 to 63, in codes of 2 to 8 bits. "rev k"
// is a k-bit value read with its first bit highest.
template <typename Bits>
constexpr int DecodeDistance(Bits& bits) {
  if (bits.GetBits(1)) {
    if (bits.GetBits(1)) return 0;                                  // 1 1
    if (bits.GetBits(1)) return 2 - static_cast<int>(bits.GetBits(1));  // 1 0 1 b
    return 6 - static_cast<int>(GetBitsReversed(bits, 2));          // 1 0 0 rev 2
  }
  if (bits.GetBits(1)) {  // 0 1 rev 4, then one more bit b when that is 0
    const int r = static_cast<int>(GetBitsReversed(bits, 4));
    return r != 0 ? 22 - r : 23 - static_cast<int>(bits.GetBits(1));
  }
  if (bits.GetBits(1)) return 39 - static_cast<int>(GetBitsReversed(bits, 4));  // 0 0 1 rev 4
  if (bits.GetBits(1)) return 47 - static_cast<int>(GetBitsReversed(bits, 3));  // 0 0 0 1 rev 3
  return 63 - static_cast<int>(GetBitsReversed(bits, 4));                      // 0 0 0 0 rev 4
}

// The plain low bits of a copy's distance.
int LowDistanceBits(int length) { return length == 2 ? 2 : state.dictionaryCode; }

// ---------------------------------------------------------------------------
// Lookup tables for the fast path, built at compile time from the trees
// above: indexed by the next 7 (length) or 8 (distance) bits of the input,
// they give what the tree would read and how many bits its code takes.

// A fixed bit pattern, read like the input.
struct PatternBits {
  unsigned pattern;
  int used = 0;
  constexpr unsigned GetBits(int n) {
    const unsigned bits = (pattern >> used) & ((1u << n) - 1);
    used += n;
    return bits;
  }
};

struct LengthEntry {
  std::uint16_t base;
  std::uint8_t codeBits;
  std::uint8_t extraBits;
};

struct DistanceEntry {
  std::uint8_t high;
  std::uint8_t codeBits;
};

struct CodeTables {
  LengthEntry length[128];
  DistanceEntry distance[256];
};

constexpr CodeTables BuildCodeTables() {
  CodeTables tables{};
  for (unsigned pattern = 0; pattern < 128; ++pattern) {
    PatternBits bits{pattern};
    const LengthCode code = ReadLengthCode(bits);
    tables.length[pattern] = {static_cast<std::uint16_t>(code.base), static_cast<std::uint8_t>(bits.used),
                              static_cast<std::uint8_t>(code.extraBits)};
  }
  for (unsigned pattern = 0; pattern < 256; ++pattern) {
    PatternBits bits{pattern};
    const int high = DecodeDistance(bits);
    tables.distance[pattern] = {static_cast<std::uint8_t>(high), static_cast<std::uint8_t>(bits.used)};
  }
  return tables;
}

constexpr CodeTables kCodeTables = BuildCodeTables();

// ---------------------------------------------------------------------------
// Output: the output block and the window.

void PutLiteral(unsigned byte) { state.OutputBlock()[state.outputFill++] = static_cast<std::uint8_t>(byte); }

// Copies `length` bytes from `distance` + 1 places back, byte by byte in
// effect, so that an overlapping copy repeats its first distance + 1 bytes.
void CopyBytes(int distance, int length) {
  std::uint8_t* to = state.OutputBlock() + state.outputFill;
  const std::uint8_t* from = to - distance - 1;
  state.outputFill += length;
  if (distance == 0) {
    std::memset(to, *from, static_cast<std::size_t>(length));
  } else if (distance + 1 >= kCopyChunk) {
    // Chunks never overlap themselves; the last may run past the copy's end
    // into bytes that are written again later.
    for (int done = 0; done < length; done += kCopyChunk) std::memcpy(to + done, from + done, kCopyChunk);
  } else {
    for (int i = 0; i < length; ++i) to[i] = from[i];
  }
}

// Writes the full output block and moves the window's bytes, and any bytes
// of a copy that ran past the block, in front of the next block. False when
// the write failed.
bool WriteOutputBlock() {
  const bool written = std::fwrite(state.OutputBlock(), 1, kOutputBlock, state.output) == kOutputBlock;
  state.written += kOutputBlock;
  state.outputFill -= kOutputBlock;
  std::uint8_t* nextBlock = state.OutputBlock() + kOutputBlock;
  std::memmove(state.OutputBlock() - state.windowSize, nextBlock - state.windowSize,
               static_cast<std::size_t>(state.windowSize + state.outputFill));
  return written;
}

bool WriteRestOfOutput() {
  const auto rest = static_cast<std::size_t>(state.outputFill);
  return rest == 0 || std::fwrite(state.OutputBlock(), 1, rest, state.output) == rest;
}

// The window's bytes, in stream order, in front of the first output byte.
void LoadWindow() {
  std::memcpy(state.OutputBlock() - state.windowSize, state.window, static_cast<std::size_t>(state.windowSize));
}

// The last window-size bytes back into the window, each at its circular index.
// The window size divides the output block's size, so a byte's index follows
// from its offset in the output block.
void StoreWindow() {
  const int size = state.windowSize;
  const std::uint8_t* last = state.OutputBlock() + state.outputFill - size;
  const int first = state.outputFill & (size - 1);  // index of the oldest of them
  std::memcpy(state.window + first, last, static_cast<std::size_t>(size - first));
  std::memcpy(state.window, last + (size - first), static_cast<std::size_t>(first));
}

// ---------------------------------------------------------------------------
// Decoding.

enum class Step { Next, End, Damaged };

// A copy of `length` bytes from `distance` + 1 places back. Only a copy of
// length 2 can name a distance beyond the window (with dictionary codes 0 and
// 1); such a stream is rejected rather than read outside the window.
Step Copy(int distance, int length) {
  if (distance >= state.windowSize) return Step::Damaged;
  CopyBytes(distance, length);
  return Step::Next;
}

// One item, read through GetBits: the reference path, and the path for the
// items near the end of a block or of the input.
Step DecodeItem() {
  InputBits bits;
  const unsigned isCopy = GetBits(1);
  if (state.pastEnd) return Step::Damaged;
  if (!isCopy) {
    const unsigned byte = GetBits(8);
    if (state.pastEnd) return Step::Damaged;
    PutLiteral(byte);
    return Step::Next;
  }
  const int length = DecodeLength(bits);
  if (state.pastEnd) return Step::Damaged;
  if (length == kEndOfStream) return Step::End;
  const int lowBits = LowDistanceBits(length);
  const int high = DecodeDistance(bits);
  const int low = static_cast<int>(GetBits(lowBits));
  if (state.pastEnd) return Step::Damaged;
  return Copy((high << lowBits) | low, length);
}

// The fast path applies while the word after the current one lies within the
// data of the current block. An item takes at most 30 bits (1 + 7 + 8 for the
// length, 8 + 6 for the distance) and the current word has at least one bit
// left, so the item then ends inside that next word: it needs no block read and
// cannot run past the end of the input.
bool CanDecodeFast() { return state.wordIndex + 1 < state.blockBytes / 4; }

// Consumes n bits (n <= 30) that the current and the next word hold, leaving
// the reader as n bits' worth of GetBits calls would.
void SkipBits(int n) {
  if (n < state.bitsLeft) {
    state.word >>= n;
    state.bitsLeft -= n;
    return;
  }
  const int intoNext = n - state.bitsLeft;
  ++state.wordIndex;
  state.word = WordAt(state.wordIndex) >> intoNext;
  state.bitsLeft = 32 - intoNext;
}

std::uint32_t LowBits(std::uint64_t bits, int n) { return static_cast<std::uint32_t>(bits & ((1u << n) - 1)); }

// One item, decoded from the next 33 or more bits at once with the tables.
Step DecodeItemFast() {
  const std::uint64_t bits = state.word | std::uint64_t{WordAt(state.wordIndex + 1)} << state.bitsLeft;
  if ((bits & 1) == 0) {
    PutLiteral(LowBits(bits >> 1, 8));
    SkipBits(9);
    return Step::Next;
  }
  const LengthEntry& lengthCode = kCodeTables.length[(bits >> 1) & 0x7F];
  int used = 1 + lengthCode.codeBits;
  const int length = lengthCode.base + static_cast<int>(LowBits(bits >> used, lengthCode.extraBits));
  used += lengthCode.extraBits;
  if (length == kEndOfStream) {
    SkipBits(used);
    return Step::End;
  }
  const DistanceEntry& distanceCode = kCodeTables.distance[(bits >> used) & 0xFF];
  used += distanceCode.codeBits;
  const int lowBits = LowDistanceBits(length);
  const int distance = (distanceCode.high << lowBits) | static_cast<int>(LowBits(bits >> used, lowBits));
  SkipBits(used + lowBits);
  return Copy(distance, length);
}

// True when the bytes decoded so far pass the output limit. Checked before
// each block is written and at the end, so nothing past the limit is written.
bool PassesLimit() { return state.written + state.outputFill > state.outputLimit; }

// Decodes items up to the end code, writing each full output block.
ExplodeStatus DecodeItems() {
  for (;;) {
    const Step step = CanDecodeFast() ? DecodeItemFast() : DecodeItem();
    if (step == Step::End) return ExplodeStatus::Done;
    if (step == Step::Damaged) return ExplodeStatus::Damaged;
    if (state.outputFill >= kOutputBlock) {
      if (PassesLimit()) return ExplodeStatus::TooLong;
      if (!WriteOutputBlock()) return ExplodeStatus::CannotWriteOutput;
    }
  }
}

// Reads and checks the header, then decodes the stream with the window of
// the earlier calls, keeps the window, whatever ended the stream, and writes
// the rest of the output.
ExplodeStatus DecodeStream() {
  const unsigned literalMode = GetBits(8);
  state.dictionaryCode = static_cast<int>(GetBits(8));
  if (state.pastEnd) return ExplodeStatus::Damaged;
  if (literalMode != 0 || state.dictionaryCode > kLargestDictionaryCode) return ExplodeStatus::NotImplode;
  state.windowSize = 64 << state.dictionaryCode;
  LoadWindow();
  const ExplodeStatus status = DecodeItems();
  StoreWindow();
  if (PassesLimit()) return ExplodeStatus::TooLong;
  const bool restWritten = WriteRestOfOutput();
  return status == ExplodeStatus::Done && !restWritten ? ExplodeStatus::CannotWriteOutput : status;
}

// Resets the reader so that the first request reads the first block.
void ResetState(std::FILE* input, std::FILE* output, std::int64_t outputLimit) {
  state.input = input;
  state.output = output;
  state.blockBytes = 0;
  state.wordIndex = kBlockWords;
  state.bitsLeft = 0;
  state.word = 0;
  state.pastEnd = false;
  state.outputFill = 0;
  state.written = 0;
  state.outputLimit = outputLimit;
}

}  // namespace

ExplodeStatus ExplodeStream(std::FILE* input, std::FILE* output, std::int64_t outputLimit) {
  ResetState(input, output, outputLimit);
  return DecodeStream();
}

ExplodeStatus Explode(const char* inputPath, const char* outputPath) {
  std::FILE* input = std::fopen(inputPath, "rb");
  if (input == nullptr) return ExplodeStatus::CannotOpenInput;
  std::FILE* output = std::fopen(outputPath, "wb");
  if (output == nullptr) {
    std::fclose(input);
    return ExplodeStatus::CannotOpenOutput;
  }
  const ExplodeStatus status = ExplodeStream(input, output, INT64_MAX);
  std::fclose(input);
  // Closing writes what the stream still buffers, and may fail as a write can.
  const bool closed = std::fclose(output) == 0;
  return status == ExplodeStatus::Done && !closed ? ExplodeStatus::CannotWriteOutput : status;
}

int ExplodeFile(const char* inputPath, const char* outputPath) {
  return Explode(inputPath, outputPath) == ExplodeStatus::Done ? 1 : 0;
}
