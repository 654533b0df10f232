// libFuzzer target: arbitrary bytes as the decoder's input, from a file into
// a file and from memory into memory; both must come to the same status and
// the same length of output.
//
// The decoder's window carries over from one input to the next. That is
// accepted here: the window's bytes only ever become output bytes, and never
// decide which bits are read or where in memory anything is read or written,
// so an input that crashes does so whatever the earlier inputs left, and the
// two ways of decoding it agree on everything but the bytes copied from the
// window.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "save/implode/explode.h"
#include "tests/support/test_files.h"

namespace {

// Files of this process in the temporary folder (TMPDIR), removed at exit.
struct FuzzFiles {
  FuzzFiles() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string stem = "explode-fuzz-" + std::to_string(getpid());
    input = (folder / (stem + ".in")).string();
    output = (folder / (stem + ".out")).string();
  }
  ~FuzzFiles() {
    std::remove(input.c_str());
    std::remove(output.c_str());
  }
  std::string input;
  std::string output;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzFiles files;
  WriteBytes(files.input, Bytes(data, data + size));
  const ExplodeStatus status = Explode(files.input.c_str(), files.output.c_str());
  if (status == ExplodeStatus::CannotWriteOutput) return 0;  // a full disk says nothing of the input
  std::error_code error;
  const auto length = static_cast<std::size_t>(std::filesystem::file_size(files.output, error));
  if (error) std::abort();

  Bytes output(length + kExplodeOverrun);
  std::size_t produced = 0;
  const ExplodeStatus fromMemory = ExplodeMemory({data, size}, output, &produced);
  const bool hasOutput = status == ExplodeStatus::Done || status == ExplodeStatus::Damaged;
  if (fromMemory != status || (hasOutput && produced != length)) std::abort();
  return 0;
}
