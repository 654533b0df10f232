// save-image OUT [RECORD]...: writes an uncompressed save image whose history
// holds one turn record per RECORD. A RECORD is a SCORE (signed 32-bit), one
// entry of player 0, or PLAYER:SCORE entries separated by commas, PLAYER 0
// to 255; an empty RECORD has no entries. For making test corpora.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "tests/support/save_images.h"
#include "tests/support/test_files.h"

namespace {

template <typename Number>
std::optional<Number> NumberFrom(std::string_view text) {
  Number number{};
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<TurnEntry> EntryFrom(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    const std::optional<std::int32_t> score = NumberFrom<std::int32_t>(text);
    return score ? std::optional<TurnEntry>({0, *score}) : std::nullopt;
  }
  const std::optional<std::uint8_t> player = NumberFrom<std::uint8_t>(text.substr(0, colon));
  const std::optional<std::int32_t> score = NumberFrom<std::int32_t>(text.substr(colon + 1));
  return player && score ? std::optional<TurnEntry>({*player, *score}) : std::nullopt;
}

std::optional<TurnRecord> RecordFrom(std::string_view text) {
  TurnRecord record;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::optional<TurnEntry> entry = EntryFrom(text.substr(0, comma));
    if (!entry) return std::nullopt;
    record.push_back(*entry);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: save-image OUT [RECORD]...\n", stderr);
    return 2;
  }
  std::vector<TurnRecord> records;
  for (int i = 2; i < argc; ++i) {
    const std::optional<TurnRecord> record = RecordFrom(argv[i]);
    if (!record) {
      std::fprintf(stderr, "save-image: '%s' is not a SCORE or PLAYER:SCORE,... record\n", argv[i]);
      return 2;
    }
    records.push_back(*record);
  }
  try {
    WriteBytes(argv[1], SaveImageOfRecords(records));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "save-image: %s\n", error.what());
    return 1;
  }
  return 0;
}
