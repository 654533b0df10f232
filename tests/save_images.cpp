#include "tests/save_images.h"

namespace {

void Put32(Bytes& bytes, std::size_t at, std::int32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// 12 + 16n bytes: the head, the entry count n, then the arrays A, B, C and D.
// The head starts as the game's records do (60 F0 FF FF), not with zeros, so
// that a read past a record's stored entries into the next row meets what a
// real save would put there.
Bytes RecordBytes(const TurnRecord& entries) {
  const std::size_t n = entries.size();
  Bytes record(12 + 16 * n, 0);
  record[0] = 0x60;
  record[1] = 0xF0;
  record[2] = 0xFF;
  record[3] = 0xFF;
  record[4] = static_cast<std::uint8_t>(n);
  for (std::size_t j = 0; j < n; ++j) {
    record[8 + 4 * j] = entries[j].player;
    Put32(record, 8 + 8 * n + 4 * j, entries[j].score);
  }
  return record;
}

}  // namespace

Bytes SaveImageOfRecords(const std::vector<TurnRecord>& records) {
  Bytes image = {'C', 'I', 'V', '3', 'G', 'A', 'M', 'E'};
  image.resize(200, 0x5A);
  const auto count = static_cast<std::uint16_t>(records.size());
  image.insert(image.end(), {'H', 'I', 'S', 'T', static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)});
  image.resize(image.size() + 10, 0);
  for (const TurnRecord& entries : records) {
    const Bytes record = RecordBytes(entries);
    image.insert(image.end(), record.begin(), record.end());
  }
  image.resize(image.size() + 50, 0);
  return image;
}

Bytes SaveImage(const std::vector<std::int32_t>& scores) {
  std::vector<TurnRecord> records;
  for (const std::int32_t score : scores) records.push_back({{0, score}});
  return SaveImageOfRecords(records);
}

std::vector<std::int32_t> RisingScores(int turns, std::int32_t first, std::int32_t step) {
  std::vector<std::int32_t> scores;
  for (int i = 0; i < turns; ++i) scores.push_back(first + step * i);
  return scores;
}
