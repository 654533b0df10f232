// libFuzzer target: arbitrary bytes as the decoder's input file.
//
// The decoder's window carries over from one input to the next. That is
// accepted here: the window's bytes only ever become output bytes, and never
// decide which bits are read or where in memory anything is read or written,
// so an input that crashes does so whatever the earlier inputs left.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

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
  Explode(files.input.c_str(), files.output.c_str());
  return 0;
}
