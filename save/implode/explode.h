#pragma once

// Decompression of implode streams with uncoded literals and a dictionary code
// of 0 to 6 (a window of 64 to 4096 bytes): from a file or from memory, into
// a file or into memory that the caller provides.
//
// The decoder keeps its state for the program's run and is not reentrant: one
// call at a time. Its 4096-byte window carries over from one call to the next,
// so a copy that reaches back before the first byte of a call repeats bytes
// left by an earlier call (zeros in the first call of the program).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>

enum class ExplodeStatus {
  Done,              // the end-of-stream code was reached; the output is complete
  CannotOpenInput,   // nothing was decoded; the output file was not touched
  CannotOpenOutput,  // nothing was decoded
  NotImplode,        // the header is not one this decoder reads; the output is empty
  Damaged,           // the input ends before the end-of-stream code, or a copy reaches
                     // outside the window; the bytes decoded before that were written
  CannotWriteOutput, // writing the output failed (a full disk, say); decoding stopped there
  TooLong,           // the output would pass the limit it was given; decoding stopped, and
                     // at most that many bytes were written
  Cancelled,         // the caller said to stop; `output` is not finished
};

// Where the decoder puts what it decodes: a run of bytes that it fills from
// the start, and that its owner makes room in when the decoder asks.
class ExplodeOutput {
 public:
  struct Buffer {
    std::uint8_t* bytes = nullptr;
    std::size_t filled = 0;  // the latest output, from bytes[0]
    std::size_t size = 0;
  };

  virtual ~ExplodeOutput() = default;

  // Makes room for at least `least` bytes after the buffer's filled ones; the
  // decoder never needs more than `most`. The first call comes with an empty
  // buffer. The owner may write out filled bytes and drop them from the
  // buffer, but keeps at least the last `keep` of them at its start, and it
  // may move the buffer. False when there is no room to be had: the buffer is
  // then as it was.
  virtual bool MakeRoom(Buffer& buffer, std::size_t keep, std::size_t least, std::size_t most) = 0;

  // The output ends with the buffer's filled bytes. False when they cannot
  // be kept (a failed write).
  virtual bool Finish(const Buffer& buffer) = 0;
};

// What the decoder may write beyond the bytes it decodes: a buffer that is to
// hold n bytes of output needs n + kExplodeOverrun bytes.
inline constexpr std::size_t kExplodeOverrun = 550;

// Asked before each block of input is read whether to go on: a long
// decoding can be watched and stopped there.
using ExplodeGoOn = std::function<bool()>;

// Decompresses the open binary stream `input`, from where it stands, into
// `output`, and stops as soon as the output would pass `outputLimit` bytes
// (TooLong; `output` is then not finished), or when `goOn` says no
// (Cancelled). Reads the input in blocks, no further than a block past the
// bits it decodes. Does not close `input`.
ExplodeStatus ExplodeStream(std::FILE* input, ExplodeOutput& output, std::int64_t outputLimit,
                            const ExplodeGoOn& goOn = {});

// The same from the open binary stream `input` into the open binary stream
// `output`, each from where it stands. Closes neither stream; what `output`
// still buffers is for the caller to flush.
ExplodeStatus ExplodeStream(std::FILE* input, std::FILE* output, std::int64_t outputLimit);

// The same from a stream in memory into `output`, which must hold the whole
// output and kExplodeOverrun bytes more: the output passing
// output.size() - kExplodeOverrun bytes is TooLong, and an output of fewer
// than kExplodeOverrun bytes has no room at all (CannotWriteOutput). When the
// stream is Done or Damaged, `*produced` is set to the number of bytes
// decoded into `output`, else to 0.
ExplodeStatus ExplodeMemory(std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
                            std::size_t* produced);

// Decompresses the file at inputPath into the file at outputPath (created, or
// emptied when it exists), however long the output. Every file it opened is
// closed when it returns.
ExplodeStatus Explode(const char* inputPath, const char* outputPath);

// The same, as 1 when the stream was decoded to its end and written, else 0.
int ExplodeFile(const char* inputPath, const char* outputPath);
