#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "save/score_series.h"

// The history section of a save holds one record per turn:
//
//   H        "HIST"
//   H + 4    record count, unsigned 16-bit
//   H + 16   the first record; records follow one another
//
// A record at P with n entries is 12 + 16n bytes:
//
//   P            HeadWord, unsigned 16-bit (then 2 bytes not read)
//   P + 4        InfoWord, 32-bit; its low byte is n
//   P + 8        array A: n 4-byte slots, only the low byte of each is read
//   P + 8 + 4n   array B: n signed 32-bit values
//   P + 8 + 8n   array C: n signed 32-bit values; C[0] is the turn's score
//   P + 8 + 12n  array D: n signed 32-bit values
//   P + 8 + 16n  4 bytes not read
//
// Everything is little-endian. Offsets and lengths are signed 32-bit; -1
// answers a marker that is not there, a count that cannot be read and a
// record that does not fit.

struct HistoryRecord {
  std::uint32_t HeadWord = 0;
  std::uint32_t InfoWord = 0;
  std::int32_t EntryCount = 0;
  // Room for 32 entries of four: A[j] (the byte), B[j], C[j], D[j].
  std::array<std::int32_t, 128> Values{};
};

// One row per slot of the score series.
inline constexpr int kHistoryRows = kScoreSlots;

// A record keeps its first 32 entries; the bytes of later ones are skipped.
inline constexpr int kStoredEntries = 32;

// One entry of a record: A is a player's number, C that player's score.
struct HistoryEntry {
  std::int32_t A = 0;
  std::int32_t B = 0;
  std::int32_t C = 0;
  std::int32_t D = 0;
};

// How many entries the record keeps: its entry count, 32 at most.
int StoredEntryCount(const HistoryRecord& record);

// Entry j of the record, for j below StoredEntryCount.
HistoryEntry StoredEntry(const HistoryRecord& record, int j);

// The records read from one history section: row i of the table is record i
// of the section, for the first `count` rows.
struct HistoryRecords {
  std::unique_ptr<HistoryRecord[]> table;  // kHistoryRows rows
  int count = 0;
  // The section's record count promised more records than the data holds,
  // within the rows there are: the data ends inside the history.
  bool cutShort = false;

  std::span<const HistoryRecord> Read() const { return {table.get(), static_cast<std::size_t>(count)}; }
};

// The offset of the first "HIST" that ends before the last byte, or -1.
std::int32_t FindHistMarker(const std::uint8_t* data, std::int32_t length);

// The record count at H + 4, or -1 when its two bytes are not both inside the data.
std::int32_t ReadRecordCount(const std::uint8_t* data, std::int32_t length, std::int32_t H);

// The entry count, the byte at P + 4, or -1 when it lies outside the data.
std::int32_t ReadEntryCount(const std::uint8_t* data, std::int32_t length, std::int32_t P);

// Reads the record at P into row i of `records` and returns where the next
// one starts, or -1 when the record does not end strictly before the end of
// the data.
std::int32_t ReadHistoryRecord(const std::uint8_t* data, std::int32_t length, std::int32_t P,
                               HistoryRecord* records, int i);

// Reads the records of a save image's history section, in order, for as
// many records as the count gives and the data holds (541 at most), and
// tells whether the data ended before them. Nothing when the record table
// cannot be allocated.
std::optional<HistoryRecords> ReadHistoryRecords(const std::uint8_t* data, std::int32_t length);

// Fills the score series from a save image: all slots 0 first, then slot i
// = C[0] of record i, for the records ReadHistoryRecords reads; a record
// without entries leaves its slot 0. Returns how many records were read, or
// nothing, with the series untouched, when the record table cannot be
// allocated. When `recordsRead` is given, it receives the records as well.
std::optional<int> ReadHistory(SeriesSlots& ScoreSeries, const std::uint8_t* data, std::int32_t length,
                               HistoryRecords* recordsRead = nullptr);
