/*
 * Builds save images in memory by appending to byte vectors, with numbers stored low byte first.
 * Leader sections and race lists are made on their own and handed to SaveImageOfRecords, which
 * places them between a filled head and the history records. SaveImage is the short way there for
 * tests that need only one player's scores.
 */
#include "tests/support/save_images.h"

#include <algorithm>

namespace {

// Overwrites four bytes that must already exist. The value is shifted as unsigned, so a negative
// one keeps its two's complement bytes: -2 becomes FE FF FF FF.
void Put32(Bytes& bytes, std::size_t at, std::int32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

void Append32(Bytes& bytes, std::int32_t value) {
  bytes.resize(bytes.size() + 4);
  Put32(bytes, bytes.size() - 4, value);
}

// A NUL-padded text field of `size` bytes.
void AppendText(Bytes& bytes, const std::string& text, std::size_t size) {
  const std::size_t at = bytes.size();
  bytes.resize(at + size, 0);
  std::copy_n(text.begin(), std::min(text.size(), size), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// 12 + 16n bytes: the head, the entry count n, then the arrays A, B, C and D.
// The head starts as the game's records do (60 F0 FF FF), not with zeros, so
// that a read past a record's stored entries into the next row meets what a
// real save would put there.
Bytes RecordBytes(const TurnRecord& entries) {
  // With n = 2 the record has 44 bytes: the count at 4, A at 8, B at 16, C at 24 and D at 32. B
  // and the last four bytes keep the zeros they start with.
  const std::size_t n = entries.size();
  Bytes record(12 + 16 * n, 0);
  record[0] = 0x60;
  record[1] = 0xF0;
  record[2] = 0xFF;
  record[3] = 0xFF;
  // The count is written as a single byte, so a record can describe at most 255 entries.
  record[4] = static_cast<std::uint8_t>(n);
  for (std::size_t j = 0; j < n; ++j) {
    record[8 + 4 * j] = entries[j].player;
    Put32(record, 8 + 8 * n + 4 * j, entries[j].score);
    Put32(record, 8 + 12 * n + 4 * j, entries[j].culture);
  }
  return record;
}

}  // namespace

Bytes SaveImageOfRecords(const std::vector<TurnRecord>& records, const Bytes& sections) {
  Bytes image = {'C', 'I', 'V', '3', 'G', 'A', 'M', 'E'};
  // Only bytes 8 to 199 get the filler; the eight letters stay, and `sections` starts at offset
  // 200.
  image.resize(200, 0x5A);
  image.insert(image.end(), sections.begin(), sections.end());
  const auto count = static_cast<std::uint16_t>(records.size());
  // The record count takes two bytes, low byte first: 300 records give 2C 01. With the ten zeros
  // after it, the section's head is 16 bytes long.
  image.insert(image.end(), {'H', 'I', 'S', 'T', static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)});
  image.resize(image.size() + 10, 0);
  for (const TurnRecord& entries : records) {
    const Bytes record = RecordBytes(entries);
    image.insert(image.end(), record.begin(), record.end());
  }
  image.resize(image.size() + 50, 0);
  return image;
}

Bytes LeaderSection(std::int32_t player, std::int32_t race, std::int32_t length) {
  Bytes section = {'L', 'E', 'A', 'D'};
  Append32(section, length);
  Append32(section, player);
  Append32(section, race);
  // `length` counts what follows the length field, so the section is 8 bytes longer than it. The
  // two indexes already take 8 of those bytes, and the lower bound keeps a smaller `length` from
  // cutting them off, though the field still says what the caller gave.
  section.resize(8 + static_cast<std::size_t>(std::max(length, 8)), 0);
  return section;
}

Bytes LeaderSections(const std::vector<std::int32_t>& races, std::int32_t length) {
  Bytes sections;
  for (std::size_t player = 0; player < races.size(); ++player) {
    const Bytes section = LeaderSection(static_cast<std::int32_t>(player), races[player], length);
    sections.insert(sections.end(), section.begin(), section.end());
  }
  return sections;
}

Bytes RaceList(const std::vector<RaceText>& races) {
  Bytes list = {'R', 'A', 'C', 'E'};
  Append32(list, static_cast<std::int32_t>(races.size()));
  for (std::size_t k = 0; k < races.size(); ++k) {
    Bytes record;
    // Races have 1, 2, 3, 1, ... cities, which puts the key at offset 28, 52 or 76 of the record
    // (4 + 24 per city).
    const auto cities = static_cast<std::int32_t>(k % 3 + 1);
    Append32(record, cities);
    for (std::int32_t city = 0; city < cities; ++city) AppendText(record, "City " + std::to_string(city), 24);
    AppendText(record, races[k].key, 32);
    AppendText(record, "Adjective", 40);
    AppendText(record, "Country", 40);
    AppendText(record, races[k].noun, 40);
    record.resize(record.size() + 60, 0);  // what follows the names
    // The length goes in front of the record and does not count its own four bytes.
    Append32(list, static_cast<std::int32_t>(record.size()));
    list.insert(list.end(), record.begin(), record.end());
  }
  return list;
}

Bytes SaveImage(const std::vector<std::int32_t>& scores) {
  std::vector<TurnRecord> records;
  for (const std::int32_t score : scores) records.push_back({{0, score}});
  return SaveImageOfRecords(records);
}

// A linear congruential generator's high bytes, with the top bit set.
Bytes Incompressible(std::size_t length) {
  Bytes bytes(length);
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : bytes) {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The fixed start value
    // gives the same bytes in every run.
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(0x80 | state >> 24);
  }
  return bytes;
}

// A `length` beyond the end pads with zeros instead of cutting.
Bytes Cut(Bytes bytes, std::size_t length) {
  bytes.resize(length);
  return bytes;
}

// For example, 3 turns from 10 with step 5 give 10, 15, 20; no turns give an empty list.
std::vector<std::int32_t> RisingScores(int turns, std::int32_t first, std::int32_t step) {
  std::vector<std::int32_t> scores;
  for (int i = 0; i < turns; ++i) scores.push_back(first + step * i);
  return scores;
}
