#pragma once

// Decompression of implode streams with uncoded literals and a dictionary code
// of 0 to 6 (a window of 64 to 4096 bytes), from one file into another.
//
// The decoder keeps its state for the program's run and is not reentrant: one
// call at a time. Its 4096-byte window carries over from one call to the next,
// so a copy that reaches back before the first byte of a call repeats bytes
// left by an earlier call (zeros in the first call of the program).

#include <cstdint>
#include <cstdio>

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
};

// Decompresses the open binary stream `input` into the open binary stream
// `output`, each from where it stands, and stops as soon as the output would
// pass `outputLimit` bytes. Closes neither stream; what `output` still
// buffers is for the caller to flush.
ExplodeStatus ExplodeStream(std::FILE* input, std::FILE* output, std::int64_t outputLimit);

// Decompresses the file at inputPath into the file at outputPath (created, or
// emptied when it exists), however long the output. Every file it opened is
// closed when it returns.
ExplodeStatus Explode(const char* inputPath, const char* outputPath);

// The same, as 1 when the stream was decoded to its end and written, else 0.
int ExplodeFile(const char* inputPath, const char* outputPath);
