// explode_seeds FOLDER: writes the seed corpus of the explode fuzzer, made
// with our encoder: every dictionary code, every length and distance code,
// streams of several input blocks, and a few broken ones.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/implode_encoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

bool WriteSeed(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
  std::ofstream file(folder / name, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}

// Lines of numbers: text with many short repeats.
Bytes ScoreLines(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "turn " + std::to_string(i) + " score " + std::to_string(i * 37 % 1000) + "\n";
  return Bytes(text.begin(), text.end());
}

// Bytes from a fixed pseudo-random sequence, with runs of zeros between.
Bytes MixedBytes(std::size_t size) {
  Bytes bytes(size, 0);
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    if ((state >> 28) < 10) bytes[i] = static_cast<std::uint8_t>(state >> 16);
  }
  return bytes;
}

// A copy of every length (2 to 518), with distances spread over the window.
Bytes EveryCode(int dictionaryCode) {
  ImplodeWriter writer(0, dictionaryCode);
  for (int i = 0; i < 64; ++i) writer.Literal(static_cast<std::uint8_t>(i * 5));
  const int window = 64 << dictionaryCode;
  for (int length = 2; length <= 518; ++length) {
    const int reach = length == 2 ? std::min(256, window) : window;
    writer.Copy(length, (length * 97) % reach);
  }
  writer.End();
  return writer.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: explode_seeds FOLDER\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  bool written = WriteSeed(folder, "example-aiai", {0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F}) &&
                 WriteSeed(folder, "example-a", {0x00, 0x04, 0x82, 0x02, 0xFE, 0x01}) &&
                 WriteSeed(folder, "header-and-end", {0x00, 0x04, 0x01, 0xFF});
  for (int code = 0; code <= 6; ++code) {
    const std::string suffix = "-code" + std::to_string(code);
    written = written && WriteSeed(folder, "lines" + suffix, ImplodeCompress(ScoreLines(60), code)) &&
              WriteSeed(folder, "every-length" + suffix, EveryCode(code));
  }
  const Bytes blocks = ImplodeCompress(MixedBytes(60000), 6);  // several input blocks
  written = written && WriteSeed(folder, "blocks-code6", blocks) &&
            WriteSeed(folder, "cut-code6", Bytes(blocks.begin(), blocks.begin() + 16390));
  if (!written) {
    std::fprintf(stderr, "explode_seeds: cannot write into '%s'\n", argv[1]);
    return 1;
  }
  return 0;
}
