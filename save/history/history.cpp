/*
 * Finds the history section, walks its records from first to last and keeps them in a table, from
 * which the score series is filled. The walk is a chain: ReadHistoryRecord returns the offset
 * after its record, and ReadHistoryRecords passes that on as the next start, so one record that
 * does not fit ends the reading. The readers of the image answer -1 for data that is not there,
 * while an empty optional means that memory ran out.
 */
#include "save/history/history.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kMarker = "HIST";
constexpr std::int32_t kFirstRecordOffset = 16;

std::uint32_t Read16(const std::uint8_t* at) { return static_cast<std::uint32_t>(at[0] | at[1] << 8); }

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not reach
// the sign bit of an int.
std::uint32_t Read32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

}  // namespace

std::int32_t FindHistMarker(const std::uint8_t* data, std::int32_t length) {
  // Only offsets below length - 4 count: a marker in the last four bytes is not seen.
  if (length < 5) return -1;
  // With a length of 5 the searched view holds 4 bytes, so only offset 0 can match.
  const std::string_view searched(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length - 1));
  const std::size_t at = searched.find(kMarker);
  return at == std::string_view::npos ? -1 : static_cast<std::int32_t>(at);
}

std::int32_t ReadRecordCount(const std::uint8_t* data, std::int32_t length, std::int32_t H) {
  // The sum is 64-bit, as H may lie near the top of the int range. With H = 10 a length of 16 is
  // just enough: the count is in bytes 14 and 15.
  if (static_cast<std::int64_t>(H) + 6 > length) return -1;
  return static_cast<std::int32_t>(Read16(data + H + 4));
}

std::int32_t ReadEntryCount(const std::uint8_t* data, std::int32_t length, std::int32_t P) {
  if (static_cast<std::int64_t>(P) + 4 >= length) return -1;
  return data[P + 4];
}

std::int32_t ReadHistoryRecord(const std::uint8_t* data, std::int32_t length, std::int32_t P,
                               HistoryRecord* records, int i) {
  HistoryRecord& record = records[i];
  const std::int32_t n = ReadEntryCount(data, length, P);
  // Stored before the record is known to fit, so a row that fails may hold a count, or -1, without
  // values. HistoryRecords::count leaves such a row out.
  record.EntryCount = n;
  if (n == -1) return -1;
  // Two entries give 44 bytes; a byte count of at most 255 keeps the size at 4092 or less.
  const std::int32_t size = 16 * n + 12;
  // 64-bit, so that a record near the end of a 2 GiB image cannot overflow.
  if (static_cast<std::int64_t>(P) + size >= length) return -1;

  const std::uint8_t* at = data + P;
  record.HeadWord = Read16(at);
  record.InfoWord = Read32(at + 4);
  // The four arrays lie one after the other, 4n bytes apart; entries past
  // the 32nd have no room in the record but their bytes still count.
  for (int j = 0; j < std::min(n, kStoredEntries); ++j) {
    // The steps to B, C and D use the full n, not the stored 32: with n = 40, entry 31 has its A
    // at P + 132 and its B 160 bytes further on.
    const std::uint8_t* entry = at + 8 + 4 * j;
    record.Values[4 * j] = entry[0];
    record.Values[4 * j + 1] = static_cast<std::int32_t>(Read32(entry + 4 * n));
    record.Values[4 * j + 2] = static_cast<std::int32_t>(Read32(entry + 8 * n));
    record.Values[4 * j + 3] = static_cast<std::int32_t>(Read32(entry + 12 * n));
  }
  return P + size;
}

int StoredEntryCount(const HistoryRecord& record) { return std::clamp(record.EntryCount, 0, kStoredEntries); }

HistoryEntry StoredEntry(const HistoryRecord& record, int j) {
  const std::int32_t* values = &record.Values[static_cast<std::size_t>(4 * j)];
  return {values[0], values[1], values[2], values[3]};
}

std::optional<HistoryRecords> ReadHistoryRecords(const std::uint8_t* data, std::int32_t length) {
  HistoryRecords records{std::unique_ptr<HistoryRecord[]>(new (std::nothrow) HistoryRecord[kHistoryRows])};
  if (!records.table) return std::nullopt;

  const std::int32_t H = FindHistMarker(data, length);
  const std::int32_t count = H >= 0 ? ReadRecordCount(data, length, H) : -1;
  // A missing marker or count gives an empty result that is not marked as cut short.
  if (count == -1) return records;

  // Saturated: past the int range there is no room for a record anyway.
  std::int32_t P = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{H} + kFirstRecordOffset, INT32_MAX));
  // A count of 600 is lowered to the 541 rows, so records beyond the table do not make the history
  // look cut short.
  const int promised = std::min<int>(count, kHistoryRows);
  for (int i = 0; i < promised; ++i) {
    P = ReadHistoryRecord(data, length, P, records.table.get(), i);
    if (P == -1) break;
    ++records.count;
  }
  records.cutShort = records.count < promised;
  return records;
}

std::optional<int> ReadHistory(SeriesSlots& ScoreSeries, const std::uint8_t* data, std::int32_t length,
                               HistoryRecords* recordsRead) {
  std::optional<HistoryRecords> records = ReadHistoryRecords(data, length);
  if (!records) return std::nullopt;

  ScoreSeries.fill(0);
  const std::span<const HistoryRecord> read = records->Read();
  for (std::size_t i = 0; i < read.size(); ++i) {
    // Values[2] is the C of entry 0, as each entry takes four places in a row.
    if (read[i].EntryCount > 0) ScoreSeries[i] = read[i].Values[2];
  }
  const int count = records->count;
  if (recordsRead) *recordsRead = std::move(*records);
  return count;
}
