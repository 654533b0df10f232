#pragma once

// Decompression of implode streams with uncoded literals and a dictionary code
// of 0 to 6 (a window of 64 to 4096 bytes), from one file into another.
//
// The decoder keeps its state for the program's run and is not reentrant: one
// call at a time. Its 4096-byte window carries over from one call to the next,
// so a copy that reaches back before the first byte of a call repeats bytes
// left by an earlier call (zeros in the first call of the program).

enum class ExplodeStatus {
  Done,              // the end-of-stream code was reached; the output is complete
  CannotOpenInput,   // nothing was decoded; the output file was not touched
  CannotOpenOutput,  // nothing was decoded
  NotImplode,        // the header is not one this decoder reads; the output is empty
  Damaged,           // the input ends before the end-of-stream code, or a copy reaches
                     // outside the window; the bytes decoded before that were written
  CannotWriteOutput, // writing the output failed (a full disk, say); decoding stopped there
};

// Decompresses the file at inputPath into the file at outputPath (created, or
// emptied when it exists). Every file it opened is closed when it returns.
ExplodeStatus Explode(const char* inputPath, const char* outputPath);

// The same, as 1 when the stream was decoded to its end and written, else 0.
int ExplodeFile(const char* inputPath, const char* outputPath);
