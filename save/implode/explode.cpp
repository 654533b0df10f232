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
// - The length and distance codes are prefix codes. Below they are written
//   out as decision trees, the first bit read deciding the first branch; the
//   trees read the last items of a stream bit by bit, and build the lookup
//   tables through which all other items are read in one step each.
//
// How the decoder is laid out:
// - The bit reader keeps up to 64 bits of input in one word, the next bit
//   lowest. While 8 more input bytes are at hand it refills that word with
//   one load before each item, which then has all the bits it can need (an
//   item takes at most 30). Only the last bytes of the input are read byte by
//   byte, where a stream that ends early must be told apart from one that
//   ends exactly.
// - The output goes straight into a buffer that the caller provides (see
//   ExplodeOutput): the image in memory for a load, a block that is written
//   out when full for a file. The bytes before a call's first byte are those
//   of the window, which the first copies of a call read from there.
#include "save/implode/explode.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kWindowCapacity = 4096;
constexpr int kLargestDictionaryCode = 6;
constexpr int kLongestCopy = 518;
constexpr int kEndOfStream = 519;  // the length that ends the stream
constexpr int kCopyChunk = 16;     // copies move bytes in chunks of this size
constexpr std::size_t kShortCopy = 32;  // copies up to this long take two chunks and no loop
// The longest item's bytes and the most that a chunked copy writes past them.
static_assert(kExplodeOverrun == kLongestCopy + kShortCopy);

constexpr std::size_t kInputBlock = 16384;  // a file's input is read in blocks of this size
constexpr std::size_t kOutputBlock = std::size_t{128} << 10;  // a file's output is written in blocks of this size

// ---------------------------------------------------------------------------
// The module state. It lives for the program's run; the window's bytes carry
// over from one call to the next. The window is used circularly: the byte at
// output offset i (counted from a call's first byte, negative for the bytes
// of earlier calls) belongs at window index i modulo the window size, and a
// call with a smaller window uses only the window's first bytes.
struct DecoderState {
  std::uint8_t window[kWindowCapacity] = {};  // all zero when the program starts
  std::uint8_t inputBlock[kInputBlock] = {};
  // A file's output: a block, with room in front for the last window-size
  // bytes of the block before, kept for the copies that reach back across
  // the block's start, and behind for an item's overrun.
  std::uint8_t outputBlock[kWindowCapacity + kOutputBlock + kExplodeOverrun] = {};
};

DecoderState state;

// ---------------------------------------------------------------------------
// The bit reader.

std::uint64_t LoadLittleEndian64(const std::uint8_t* bytes) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, bytes, sizeof word);
  } else {
    for (int i = 0; i < 8; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
  }
  return word;
}

// The next input bits sit at the low end of `bits`, the next one lowest;
// `count` of them are valid. The bits above them are the bits of the input
// bytes from `next` on, or zero, so that adding those bytes again changes
// nothing.
struct BitReader {
  std::uint64_t bits = 0;
  unsigned count = 0;
  const std::uint8_t* next = nullptr;  // the first input byte not yet counted in `bits`
  const std::uint8_t* end = nullptr;   // the end of the input read so far
  std::FILE* file = nullptr;           // where more input comes from; null once it has all come

  bool HasFastInput() const { return end - next >= 8; }

  void Consume(unsigned n) {
    bits >>= n;
    count -= n;
  }

  // Reads the next block of a file, behind the bytes not yet counted. False
  // when nothing more came.
  bool ReadMore() {
    if (file == nullptr) return false;
    const auto kept = static_cast<std::size_t>(end - next);
    std::memmove(state.inputBlock, next, kept);
    const std::size_t read = std::fread(state.inputBlock + kept, 1, kInputBlock - kept, file);
    next = state.inputBlock;
    end = state.inputBlock + kept + read;
    if (read == 0) file = nullptr;
    return read > 0;
  }

  // At least n (at most 32) valid bits, added byte by byte; false when the
  // input holds fewer.
  bool Fill(unsigned n) {
    while (count < n) {
      if (next == end && !ReadMore()) return false;
      bits |= std::uint64_t{*next++} << count;
      count += 8;
    }
    return true;
  }
};

// The next n bits of the input (0 <= n <= 8), the first one read in the
// lowest bit. Once a request goes beyond the end of the input, this and every
// later request yield 0, and `pastEnd` tells the decoder to stop.
struct InputBits {
  BitReader& reader;
  bool pastEnd = false;

  unsigned GetBits(int n) {
    if (n == 0 || pastEnd) return 0;
    if (!reader.Fill(static_cast<unsigned>(n))) {
      pastEnd = true;
      return 0;
    }
    const auto bits = static_cast<unsigned>(reader.bits & ((1u << n) - 1));
    reader.Consume(static_cast<unsigned>(n));
    return bits;
  }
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
// The code trees. They read their bits from any source with GetBits(n): the
// input, or a fixed bit pattern when the lookup tables are built from them.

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

// The number of plain low bits of a copy's distance.
unsigned LowDistanceBits(unsigned length, unsigned dictionaryCode) { return length == 2 ? 2 : dictionaryCode; }

// ---------------------------------------------------------------------------
// Lookup tables built at compile time from the trees: indexed by the next 7
// (length) or 8 (distance) bits of the input, they give what the tree would
// read from them and how many bits it would take.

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

// A copy's item up to its distance: the flag bit, the length code and its
// plain bits. length = base + ((bits >> extraShift) & extraMask), and the
// whole takes itemBits bits.
struct LengthEntry {
  std::uint16_t base;
  std::uint16_t extraMask;
  std::uint8_t extraShift;
  std::uint8_t itemBits;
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
    const int extraShift = 1 + bits.used;  // after the flag bit and the code
    tables.length[pattern] = {static_cast<std::uint16_t>(code.base),
                              static_cast<std::uint16_t>((1u << code.extraBits) - 1),
                              static_cast<std::uint8_t>(extraShift),
                              static_cast<std::uint8_t>(extraShift + code.extraBits)};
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
// Copies. They move 16 bytes at a time, which may write up to 31 bytes past
// a copy's end: a buffer keeps room for that (kExplodeOverrun), and the
// bytes that follow overwrite them.

// 16 bytes from `from` to `to`, two runs that do not overlap.
inline void CopyChunk(std::uint8_t* to, const std::uint8_t* from) { std::memcpy(to, from, kCopyChunk); }

// For a copy from close by (distance + 1 below 16 places back): the
// smallest multiple of distance + 1 that is 16 or more. The bytes that far
// back repeat as the copy's own, and a chunk read from there does not
// overlap the chunk it writes.
struct ChunkSteps {
  std::uint8_t step[kCopyChunk - 1];
};

constexpr ChunkSteps BuildChunkSteps() {
  ChunkSteps steps{};
  for (int distance = 0; distance < kCopyChunk - 1; ++distance) {
    const int period = distance + 1;
    steps.step[distance] = static_cast<std::uint8_t>((kCopyChunk + period - 1) / period * period);
  }
  return steps;
}

constexpr ChunkSteps kChunkSteps = BuildChunkSteps();

// Copies `length` bytes to `to` from distance + 1 places back, with the
// effect of a copy byte by byte: an overlapping copy repeats its first
// distance + 1 bytes.
inline void CopyMatch(std::uint8_t* to, std::size_t distance, std::size_t length) {
  const std::uint8_t* from = to - distance - 1;
  if (distance >= kCopyChunk - 1) {
    // Most copies are 32 bytes or shorter: two chunks and no loop.
    CopyChunk(to, from);
    CopyChunk(to + kCopyChunk, from + kCopyChunk);
    for (std::size_t done = kShortCopy; done < length; done += kCopyChunk) CopyChunk(to + done, from + done);
    return;
  }
  // The first 16 bytes: a run of one byte, two halves from 8 places back or
  // more, or byte by byte.
  if (distance == 0) {
    std::memset(to, *from, kCopyChunk);
  } else if (distance >= 7) {
    std::memcpy(to, from, 8);
    std::memcpy(to + 8, from + 8, 8);
  } else {
    const std::size_t head = std::min<std::size_t>(length, kCopyChunk);
    for (std::size_t i = 0; i < head; ++i) to[i] = from[i];
  }
  // Then chunks from a whole number of repeats back.
  const std::uint8_t* const repeat = to - kChunkSteps.step[distance];
  for (std::size_t done = kCopyChunk; done < length; done += kCopyChunk) CopyChunk(to + done, repeat + done);
}

// ---------------------------------------------------------------------------
// Decoding.

enum class Step { Next, End, Damaged };

class Decoder {
 public:
  Decoder(BitReader& reader, ExplodeOutput& output, std::int64_t outputLimit, const ExplodeGoOn& goOn)
      : reader_(reader), output_(output), outputLimit_(outputLimit), goOn_(goOn) {}

  // Reads and checks the header, then decodes the stream with the window of
  // the earlier calls and keeps the window, whatever ended the stream.
  ExplodeStatus Run() {
    InputBits bits{reader_};
    const unsigned literalMode = bits.GetBits(8);
    dictionaryCode_ = bits.GetBits(8);
    if (bits.pastEnd) return ExplodeStatus::Damaged;
    if (literalMode != 0 || dictionaryCode_ > kLargestDictionaryCode) return ExplodeStatus::NotImplode;
    windowSize_ = std::size_t{64} << dictionaryCode_;
    const ExplodeStatus status = DecodeItems();
    StoreWindow();
    return status;
  }

 private:
  std::int64_t Produced() const { return dropped_ + static_cast<std::int64_t>(buffer_.filled); }

  // Room in the buffer for at least the longest item, and no more than the
  // output could still need before it passes the limit.
  bool MakeRoom() {
    const std::int64_t headroom = outputLimit_ - Produced();
    const std::size_t most = headroom >= static_cast<std::int64_t>(SIZE_MAX / 2)
                                 ? SIZE_MAX / 2
                                 : static_cast<std::size_t>(headroom) + kExplodeOverrun;
    const std::size_t before = buffer_.filled;
    if (!output_.MakeRoom(buffer_, windowSize_, kExplodeOverrun, most)) return false;
    dropped_ += static_cast<std::int64_t>(before - buffer_.filled);
    return buffer_.bytes != nullptr && buffer_.filled + kExplodeOverrun <= buffer_.size;
  }

  // Decodes items up to the end code, giving the buffer to the output
  // whenever it runs out of room, and finishes the output.
  ExplodeStatus DecodeItems() {
    Step step = Step::Next;
    while (step == Step::Next) {
      if (buffer_.bytes == nullptr || buffer_.filled + kExplodeOverrun > buffer_.size) {
        if (Produced() > outputLimit_) return ExplodeStatus::TooLong;
        if (!MakeRoom()) return ExplodeStatus::CannotWriteOutput;
      }
      if (reader_.HasFastInput()) {
        step = DecodeFast();
      } else if (goOn_ && !goOn_()) {
        return ExplodeStatus::Cancelled;
      } else if (!reader_.ReadMore()) {
        step = DecodeCarefully();
      }
    }
    if (Produced() > outputLimit_) return ExplodeStatus::TooLong;
    const bool finished = output_.Finish(buffer_);
    if (step == Step::Damaged) return ExplodeStatus::Damaged;
    return finished ? ExplodeStatus::Done : ExplodeStatus::CannotWriteOutput;
  }

  // Decodes items while the input holds 8 bytes more and the buffer room for
  // the longest item. A refill gives 56 bits or more, enough for one copy
  // (30 bits at most) or for up to three literals (9 bits each) and a copy
  // after them, and each code takes one table lookup.
  Step DecodeFast() {
    // Kept in locals, which the compiler holds in registers.
    std::uint64_t bits = reader_.bits;
    unsigned count = reader_.count;
    const std::uint8_t* next = reader_.next;
    const std::uint8_t* const inputEnd = reader_.end;
    std::uint8_t* const begin = buffer_.bytes;
    std::uint8_t* to = begin + buffer_.filled;
    std::uint8_t* const roomEnd = begin + (buffer_.size - kExplodeOverrun);
    const unsigned dictionaryCode = dictionaryCode_;
    const std::size_t windowSize = windowSize_;

    Step step = Step::Next;
    while (to <= roomEnd && inputEnd - next >= 8) {
      bits |= LoadLittleEndian64(next) << count;
      next += (63 - count) >> 3;
      count |= 56;

      if ((bits & 1) == 0) {  // a literal
        *to++ = static_cast<std::uint8_t>(bits >> 1);
        bits >>= 9;
        count -= 9;
        if ((bits & 1) == 0) {
          *to++ = static_cast<std::uint8_t>(bits >> 1);
          bits >>= 9;
          count -= 9;
          if ((bits & 1) == 0) {
            *to++ = static_cast<std::uint8_t>(bits >> 1);
            bits >>= 9;
            count -= 9;
            continue;
          }
        }
      }

      // A copy.
      const LengthEntry lengthCode = kCodeTables.length[(bits >> 1) & 0x7F];
      const unsigned length =
          lengthCode.base + (static_cast<unsigned>(bits >> lengthCode.extraShift) & lengthCode.extraMask);
      bits >>= lengthCode.itemBits;
      count -= lengthCode.itemBits;
      if (length == kEndOfStream) {
        step = Step::End;
        break;
      }
      const DistanceEntry distanceCode = kCodeTables.distance[bits & 0xFF];
      bits >>= distanceCode.codeBits;
      count -= distanceCode.codeBits;
      const unsigned lowBits = LowDistanceBits(length, dictionaryCode);
      const std::size_t distance = std::size_t{distanceCode.high} << lowBits | (bits & ((1u << lowBits) - 1));
      bits >>= lowBits;
      count -= lowBits;

      if (distance >= static_cast<std::size_t>(to - begin) || distance >= windowSize) {
        // Before the call's first byte, or outside the window.
        buffer_.filled = static_cast<std::size_t>(to - begin);
        if (!CopyWithCare(distance, length)) {
          step = Step::Damaged;
          break;
        }
        to = begin + buffer_.filled;
        continue;
      }
      CopyMatch(to, distance, length);
      to += length;
    }
    reader_.bits = bits;
    reader_.count = count;
    reader_.next = next;
    buffer_.filled = static_cast<std::size_t>(to - begin);
    return step;
  }

  // One item read bit by bit through the trees: for the last bytes of the
  // input, where it may end in the middle of an item.
  Step DecodeCarefully() {
    InputBits bits{reader_};
    const unsigned isCopy = bits.GetBits(1);
    if (bits.pastEnd) return Step::Damaged;
    if (!isCopy) {
      const unsigned byte = bits.GetBits(8);
      if (bits.pastEnd) return Step::Damaged;
      buffer_.bytes[buffer_.filled++] = static_cast<std::uint8_t>(byte);
      return Step::Next;
    }
    const auto length = static_cast<unsigned>(DecodeLength(bits));
    if (bits.pastEnd) return Step::Damaged;
    if (length == kEndOfStream) return Step::End;
    const unsigned lowBits = LowDistanceBits(length, dictionaryCode_);
    const auto high = static_cast<std::size_t>(DecodeDistance(bits));
    const std::size_t low = bits.GetBits(static_cast<int>(lowBits));
    if (bits.pastEnd) return Step::Damaged;
    return CopyWithCare(high << lowBits | low, length) ? Step::Next : Step::Damaged;
  }

  // A copy at the buffer's filled end that may reach back before the call's
  // first byte, into the window. Only a copy of length 2 can name a distance
  // beyond the window (with dictionary codes 0 and 1); such a stream is
  // rejected rather than read outside the window.
  bool CopyWithCare(std::size_t distance, std::size_t length) {
    if (distance >= windowSize_) return false;
    std::uint8_t* const to = buffer_.bytes + buffer_.filled;
    if (distance < buffer_.filled) {
      CopyMatch(to, distance, length);
    } else {
      // The buffer holds the whole output of the call so far: what comes
      // before it is the window's.
      const auto first = static_cast<std::ptrdiff_t>(buffer_.filled) - static_cast<std::ptrdiff_t>(distance) - 1;
      for (std::size_t i = 0; i < length; ++i) {
        const std::ptrdiff_t from = first + static_cast<std::ptrdiff_t>(i);
        to[i] = from < 0 ? state.window[from + static_cast<std::ptrdiff_t>(windowSize_)] : buffer_.bytes[from];
      }
    }
    buffer_.filled += length;
    return true;
  }

  // The last window-size bytes back into the window, each at its circular
  // index; a call that produced fewer leaves the rest as it was.
  void StoreWindow() {
    const std::int64_t produced = Produced();
    const std::int64_t kept = std::min(produced, static_cast<std::int64_t>(windowSize_));
    const std::uint8_t* const end = buffer_.bytes + buffer_.filled;
    for (std::int64_t offset = produced - kept; offset < produced; ++offset) {
      state.window[static_cast<std::size_t>(offset) & (windowSize_ - 1)] = end[offset - produced];
    }
  }

  BitReader& reader_;
  ExplodeOutput& output_;
  const std::int64_t outputLimit_;
  const ExplodeGoOn& goOn_;
  unsigned dictionaryCode_ = 0;
  std::size_t windowSize_ = 0;
  ExplodeOutput::Buffer buffer_;
  std::int64_t dropped_ = 0;  // bytes of the call's output that the output took from the buffer
};

// The output of a file: the module's output block, written out whenever it
// is full, its last bytes kept in front for the copies that follow.
class FileOutput final : public ExplodeOutput {
 public:
  explicit FileOutput(std::FILE* file) : file_(file) {}

  bool MakeRoom(Buffer& buffer, std::size_t keep, std::size_t, std::size_t) override {
    if (buffer.bytes != nullptr) {
      if (!WriteOut(buffer)) return false;
      keep = std::min(keep, buffer.filled);
      std::memmove(buffer.bytes, buffer.bytes + buffer.filled - keep, keep);
      buffer.filled = keep;
      written_ = keep;
      return true;
    }
    buffer = {state.outputBlock, 0, sizeof state.outputBlock};
    return true;
  }

  bool Finish(const Buffer& buffer) override { return WriteOut(buffer); }

 private:
  // Writes the filled bytes that have not been written yet.
  bool WriteOut(const Buffer& buffer) {
    const std::size_t count = buffer.filled - written_;
    return count == 0 || std::fwrite(buffer.bytes + written_, 1, count, file_) == count;
  }

  std::FILE* file_;
  std::size_t written_ = 0;  // leading bytes of the buffer that were written before
};

// The output of ExplodeMemory: one buffer given whole at the start.
class MemoryOutput final : public ExplodeOutput {
 public:
  explicit MemoryOutput(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

  bool MakeRoom(Buffer& buffer, std::size_t, std::size_t least, std::size_t) override {
    if (buffer.bytes != nullptr || bytes_.size() < least) return false;
    buffer = {bytes_.data(), 0, bytes_.size()};
    return true;
  }

  bool Finish(const Buffer& buffer) override {
    produced_ = buffer.filled;
    return true;
  }

  std::size_t Produced() const { return produced_; }

 private:
  std::span<std::uint8_t> bytes_;
  std::size_t produced_ = 0;
};

}  // namespace

ExplodeStatus ExplodeStream(std::FILE* input, ExplodeOutput& output, std::int64_t outputLimit,
                            const ExplodeGoOn& goOn) {
  BitReader reader{0, 0, state.inputBlock, state.inputBlock, input};
  return Decoder(reader, output, outputLimit, goOn).Run();
}

ExplodeStatus ExplodeStream(std::FILE* input, std::FILE* output, std::int64_t outputLimit) {
  FileOutput fileOutput(output);
  return ExplodeStream(input, fileOutput, outputLimit);
}

ExplodeStatus ExplodeMemory(std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
                            std::size_t* produced) {
  BitReader reader{0, 0, input.data(), input.data() + input.size(), nullptr};
  MemoryOutput memoryOutput(output);
  const auto limit = static_cast<std::int64_t>(output.size() >= kExplodeOverrun ? output.size() - kExplodeOverrun : 0);
  const ExplodeStatus status = Decoder(reader, memoryOutput, limit, {}).Run();
  *produced = memoryOutput.Produced();
  return status;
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
