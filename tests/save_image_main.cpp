// save-image OUT [SCORE]...: writes an uncompressed save image whose history
// holds one turn record per SCORE (signed 32-bit). For making test corpora.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include "tests/save_images.h"
#include "tests/test_files.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: save-image OUT [SCORE]...\n", stderr);
    return 2;
  }
  std::vector<std::int32_t> scores;
  for (int i = 2; i < argc; ++i) {
    std::int32_t score = 0;
    const char* end = argv[i] + std::strlen(argv[i]);
    const auto [stop, error] = std::from_chars(argv[i], end, score);
    if (error != std::errc() || stop != end) {
      std::fprintf(stderr, "save-image: '%s' is not a signed 32-bit score\n", argv[i]);
      return 2;
    }
    scores.push_back(score);
  }
  try {
    WriteBytes(argv[1], SaveImage(scores));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "save-image: %s\n", error.what());
    return 1;
  }
  return 0;
}
