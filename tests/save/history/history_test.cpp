/*
 * The tests build saves byte by byte around a "HIST" block and check how its turn records are
 * read. Record makes one record and Image puts the marker, the count and the records together; the
 * results are checked for a single record, for the list of records and for the score series filled
 * from them. One rule runs through the cases: a record counts only when at least one more byte
 * follows it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "save/history/history.h"
#include "tests/support/save_images.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first. Negative numbers are converted to unsigned by the caller, so -1 is
// stored as four bytes of FF.
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A turn record of n entries: entry j holds A = j + 1, B = 1000 + j,
// C = score + j, D = -j; the head word is 0xBEEF.
Bytes Record(int n, std::int32_t score) {
  // 8 bytes of head, 16 for each entry and 4 zero bytes at the end: 44 bytes for two entries, 652
  // for forty, 12 for none.
  Bytes record(static_cast<std::size_t>(12 + 16 * n), 0);
  record[0] = 0xEF;
  record[1] = 0xBE;
  record[4] = static_cast<std::uint8_t>(n);
  for (int j = 0; j < n; ++j) {
    // The values lie in four arrays, not entry by entry, each 4 * n bytes after the one before.
    // With n = 2, A is at 8 and 12, B at 16 and 20, C at 24 and 28, D at 32 and 36.
    const std::size_t entry = static_cast<std::size_t>(8 + 4 * j);
    record[entry] = static_cast<std::uint8_t>(j + 1);
    Put32(record, entry + 4 * n, static_cast<std::uint32_t>(1000 + j));
    Put32(record, entry + 8 * n, static_cast<std::uint32_t>(score + j));
    Put32(record, entry + 12 * n, static_cast<std::uint32_t>(-j));
  }
  return record;
}

// An image with "HIST" at `at` (filler before it), the count, then the
// records, then `after` bytes of filler.
Bytes Image(int at, int count, const std::vector<Bytes>& records, int after) {
  Bytes image(static_cast<std::size_t>(at), 'x');
  // The count takes two bytes, low byte first, which the cases with 600 records need.
  image.insert(image.end(), {'H', 'I', 'S', 'T', static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)});
  // Fills the block's head up to 16 bytes, so the first record starts at `at` + 16.
  image.resize(image.size() + 10, 0);
  for (const Bytes& record : records) image.insert(image.end(), record.begin(), record.end());
  image.resize(image.size() + static_cast<std::size_t>(after), 'y');
  return image;
}

Bytes Concat(Bytes front, const Bytes& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

const std::vector<Bytes> kThreeRecords = {Record(2, 500), Record(2, 650), Record(2, 800)};

std::vector<Bytes> ManyRecords(int count) {
  std::vector<Bytes> records;
  // The + 1 keeps the first score from being 0, which could not be told from a cleared slot.
  // Numbered has to use the same formula.
  for (int i = 0; i < count; ++i) records.push_back(Record(1, 10 * i + 1));
  return records;
}

std::map<int, std::int32_t> Numbered(int count) {
  std::map<int, std::int32_t> slots;
  for (int i = 0; i < count; ++i) slots[i] = 10 * i + 1;
  return slots;
}

TEST(ReadHistory, FillsOneSlotPerRecordAsTheDataAllows) {
  // `cutShort`: the data ends before the records the count promises (up to
  // the 541 rows), as in a save cut inside its history.
  const struct {
    std::string name;
    Bytes image;
    int recordsRead;
    std::map<int, std::int32_t> slots;  // all others 0
    bool cutShort;
  } cases[] = {
      {"three records, one byte after them", Image(100, 3, kThreeRecords, 1), 3, {{0, 500}, {1, 650}, {2, 800}}, false},
      {"third record ends at the last byte", Image(100, 3, kThreeRecords, 0), 2, {{0, 500}, {1, 650}}, true},
      {"count 5, three records present", Image(100, 5, kThreeRecords, 1), 3, {{0, 500}, {1, 650}, {2, 800}}, true},
      {"cut inside the first record", Cut(Image(100, 3, kThreeRecords, 1), 130), 0, {}, true},
      {"a record without entries", Image(0, 3, {Record(2, 500), Record(0, 0), Record(2, 800)}, 1), 3,
       {{0, 500}, {2, 800}}, false},
      {"a record of 40 entries", Image(0, 2, {Record(40, 7777), Record(1, 42)}, 1), 2, {{0, 7777}, {1, 42}}, false},
      {"HIST twice", Concat(Image(3, 1, {Record(1, 11)}, 1), Image(0, 1, {Record(1, 22)}, 1)), 1, {{0, 11}}, false},
      {"HIST as the last four bytes", Bytes{'x', 'H', 'I', 'S', 'T'}, 0, {}, false},
      {"HIST at length - 5: count unreadable", Bytes{'H', 'I', 'S', 'T', 3}, 0, {}, false},
      {"no HIST", Bytes(300, 'x'), 0, {}, false},
      {"fewer than 5 bytes", Bytes{'H', 'I', 'S', 'T'}, 0, {}, false},
      {"empty", Bytes{}, 0, {}, false},
      {"count 0", Image(0, 0, kThreeRecords, 1), 0, {}, false},
      {"count above 541", Image(0, 600, ManyRecords(600), 1), 541, Numbered(541), false},
      {"count above 541, 541 records present", Image(0, 600, ManyRecords(541), 1), 541, Numbered(541), false},
      {"count above 541, 540 records present", Image(0, 600, ManyRecords(540), 1), 540, Numbered(540), true},
  };
  // In the images with the marker at 100, the three records end at 160, 204 and 248. With no
  // filler the data is 248 bytes long, so the third has no byte after it and is left out.
  for (const auto& c : cases) {
    SeriesSlots series;
    series.fill(-1);  // all of it is cleared first
    HistoryRecords history;
    const std::optional<int> read =
        ReadHistory(series, c.image.data(), static_cast<std::int32_t>(c.image.size()), &history);
    // Finding nothing is still a result: an image without the marker gives 0 records, not an empty
    // optional.
    ASSERT_TRUE(read.has_value()) << c.name;
    EXPECT_EQ(*read, c.recordsRead) << c.name;
    EXPECT_EQ(history.cutShort, c.cutShort) << c.name;
    for (int i = 0; i < kScoreSlots; ++i) {
      const auto expected = c.slots.find(i);
      EXPECT_EQ(series[i], expected == c.slots.end() ? 0 : expected->second) << c.name << ", slot " << i;
    }
  }
}

TEST(ReadHistoryRecord, StoresEntriesFromTheFourArraysAndSkipsThoseWithoutRoom) {
  const Bytes image = Image(100, 3, {Record(2, 500), Record(40, 7777), Record(0, 0)}, 1);
  const auto length = static_cast<std::int32_t>(image.size());
  std::vector<HistoryRecord> records(3);

  EXPECT_EQ(FindHistMarker(image.data(), length), 100);
  EXPECT_EQ(ReadRecordCount(image.data(), length, 100), 3);
  // The return value is where the next record starts, so the calls chain: 116 + 44 is 160, then
  // 812, then 824, one byte before the end.
  EXPECT_EQ(ReadHistoryRecord(image.data(), length, 116, records.data(), 0), 160);
  EXPECT_EQ(ReadHistoryRecord(image.data(), length, 160, records.data(), 1), 160 + 652);
  EXPECT_EQ(ReadHistoryRecord(image.data(), length, 812, records.data(), 2), 824);

  EXPECT_EQ(records[0].HeadWord, 0xBEEFu);
  EXPECT_EQ(records[0].InfoWord, 2u);
  EXPECT_EQ(records[0].EntryCount, 2);
  // In memory the values are grouped by entry, A to D of the first and then of the second, unlike
  // the four arrays in the data.
  const std::int32_t firstEntries[] = {1, 1000, 500, 0, 2, 1001, 501, -1};
  for (int v = 0; v < 8; ++v) EXPECT_EQ(records[0].Values[v], firstEntries[v]) << v;

  // The count stays as the data gives it although only 32 entries are kept, so it must not be used
  // alone as a bound for Values.
  EXPECT_EQ(records[1].EntryCount, 40);
  EXPECT_EQ(records[1].Values[4 * 31], 32);  // entry 31 is the last stored
  EXPECT_EQ(records[1].Values[4 * 31 + 2], 7777 + 31);
  EXPECT_EQ(records[2].EntryCount, 0);
  EXPECT_EQ(records[2].Values[2], 0);
}

TEST(ReadHistoryRecord, TakesOnlyTheLowByteOfEachASlot) {
  Bytes image = Image(0, 1, {Record(1, 5)}, 1);
  // 16 bytes of block head and 8 of record head lead to the first A. Its four bytes would make
  // 0x00ABCD10 as a whole; only 0x10, which is 16, may be taken.
  const std::size_t a = 16 + 8;
  image[a] = 0x10;
  image[a + 1] = 0xCD;
  image[a + 2] = 0xAB;
  image[a + 3] = 0x00;
  HistoryRecord record;
  ASSERT_NE(ReadHistoryRecord(image.data(), static_cast<std::int32_t>(image.size()), 16, &record, 0), -1);
  EXPECT_EQ(record.Values[0], 16);
}

TEST(ReadHistoryRecord, RefusesRecordsThatDoNotEndBeforeTheEndOfTheData) {
  const Bytes record = Record(2, 1);  // 44 bytes
  HistoryRecord row;
  const struct {
    std::size_t length;
    std::int32_t next;
  } cases[] = {{45, 44}, {44, -1}, {5, -1}, {4, -1}, {0, -1}};
  for (const auto& c : cases) {
    // The buffer is cut to the very length that is passed on. At 45 the record has its one byte to
    // spare; at 44 it is complete but refused.
    const Bytes image = Cut(Concat(record, Bytes(1, 0)), c.length);
    EXPECT_EQ(ReadHistoryRecord(image.data(), static_cast<std::int32_t>(c.length), 0, &row, 0), c.next) << c.length;
  }
  // The count alone needs only the byte at offset 4, so five bytes are enough for it even though
  // the record itself does not fit.
  EXPECT_EQ(ReadEntryCount(record.data(), 5, 0), 2);
  EXPECT_EQ(ReadEntryCount(record.data(), 4, 0), -1);
}

TEST(ReadHistoryRecords, HandsOutEveryRecordReadWithTheEntriesItKeeps) {
  // The count promises four records and three are present; those three are still handed out.
  const Bytes image = Image(100, 4, {Record(2, 500), Record(40, 7777), Record(0, 0)}, 1);
  const std::optional<HistoryRecords> history = ReadHistoryRecords(image.data(), static_cast<std::int32_t>(image.size()));
  ASSERT_TRUE(history.has_value());
  const std::span<const HistoryRecord> records = history->Read();
  ASSERT_EQ(records.size(), 3u);  // the fourth is not there
  EXPECT_EQ(records[0].HeadWord, 0xBEEFu);

  const struct {
    std::size_t record;
    int storedEntries;
  } counts[] = {{0, 2}, {1, 32}, {2, 0}};
  // The number of entries that can be fetched is limited to the 32 kept, so the record of 40 gives
  // 32.
  for (const auto& c : counts) EXPECT_EQ(StoredEntryCount(records[c.record]), c.storedEntries) << c.record;

  const HistoryEntry second = StoredEntry(records[0], 1);
  EXPECT_EQ(second.A, 2);
  EXPECT_EQ(second.B, 1001);
  EXPECT_EQ(second.C, 501);
  EXPECT_EQ(second.D, -1);
  const HistoryEntry last = StoredEntry(records[1], 31);
  EXPECT_EQ(last.A, 32);
  EXPECT_EQ(last.C, 7777 + 31);
}

TEST(ReadHistory, HandsOutTheRecordsItFilledTheSeriesFrom) {
  const Bytes image = Image(0, 600, ManyRecords(600), 1);
  SeriesSlots series{};
  HistoryRecords history;
  ASSERT_EQ(ReadHistory(series, image.data(), static_cast<std::int32_t>(image.size()), &history), 541);
  ASSERT_EQ(history.Read().size(), 541u);
  // A slot of the series is C of its record's first entry, so both results of one call have to
  // agree row by row.
  for (int i = 0; i < kScoreSlots; ++i) EXPECT_EQ(StoredEntry(history.Read()[i], 0).C, series[i]) << i;
}

}  // namespace
