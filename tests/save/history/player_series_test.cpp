/*
 * Checks how ReadPlayerSeries turns the records of a save into one score series per player, in
 * ascending player order, and which player EntryZeroPlayer reports. Each table case becomes an
 * in-memory save image, is parsed by ReadHistoryRecords, and is then compared slot by slot.
 * Expectations list just the slots that matter, so a stray score in an unlisted slot fails as
 * well. The second test ties the per-player result to the single series that ReadHistory fills.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "save/history/player_series.h"
#include "tests/support/save_images.h"

namespace {

struct ExpectedPlayer {
  std::int32_t player;
  std::map<int, std::int32_t> slots;  // all others 0
};

TurnRecord PlayersFromOne(int count, std::int32_t firstScore) {
  TurnRecord record;
  // PlayersFromOne(40, 100) gives player 1 the score 101 and player 40 the score 140. The number
  // is narrowed to a byte, so a count above 255 would repeat players.
  for (int p = 1; p <= count; ++p) record.push_back({static_cast<std::uint8_t>(p), firstScore + p});
  return record;
}

// 600 records of player 7 scoring i + 1 in record i; player 9 joins in record 541.
std::vector<TurnRecord> SixHundredRecords() {
  std::vector<TurnRecord> records;
  for (int i = 0; i < 600; ++i) {
    records.push_back({{7, i + 1}});
    // The table expects 541 records to be kept, indices 0 to 540. Reading one record too many
    // would bring in player 9 and fail the player count.
    if (i >= 541) records.back().push_back({9, 5});
  }
  return records;
}

std::map<int, std::int32_t> SlotsCountingFromOne(int count) {
  std::map<int, std::int32_t> slots;
  for (int i = 0; i < count; ++i) slots[i] = i + 1;
  return slots;
}

std::vector<ExpectedPlayer> ThirtyTwoPlayers() {
  std::vector<ExpectedPlayer> players;
  // Slot 1, because the case puts the record of 40 entries second. Player 1's score of 0 in record
  // 0 needs no entry here.
  for (int p = 1; p <= 32; ++p) players.push_back({p, {{1, 100 + p}}});
  return players;
}

// The 32 kept of PlayersFromOne(40, 100) in record 0, and player 0 scoring 5 in record 1.
std::vector<ExpectedPlayer> PlayerZeroThenThirtyTwo() {
  std::vector<ExpectedPlayer> players{{0, {{1, 5}}}};
  for (int p = 1; p <= 32; ++p) players.push_back({p, {{0, 100 + p}}});
  return players;
}

TEST(ReadPlayerSeries, GivesEachPlayerTheirScoreInEveryRecordTheyAreIn) {
  const struct {
    std::string name;
    std::vector<TurnRecord> records;
    std::vector<ExpectedPlayer> players;
    // Empty when no record has an entry.
    std::optional<std::int32_t> entryZero;
  } cases[] = {
      {"players that drop out or appear late",
       {{{1, 10}, {2, 20}}, {{1, 11}, {2, 21}, {3, 31}}, {{1, 12}, {3, 32}}, {{1, 13}}},
       {{1, {{0, 10}, {1, 11}, {2, 12}, {3, 13}}}, {2, {{0, 20}, {1, 21}}}, {3, {{1, 31}, {2, 32}}}},
       1},
      {"a player twice in one record: the first entry counts",
       {{{2, 5}, {1, 7}, {2, 9}}, {{1, 8}, {1, -3}}},
       {{1, {{0, 7}, {1, 8}}}, {2, {{0, 5}}}},
       2},
      {"entries in any order give ascending players",
       {{{3, 30}, {1, 10}, {2, 20}}},
       {{1, {{0, 10}}}, {2, {{0, 20}}}, {3, {{0, 30}}}},
       3},
      {"the lowest and highest numbers a byte holds", {{{255, 3}, {0, 4}}}, {{0, {{0, 4}}}, {255, {{0, 3}}}}, 255},
      {"a record without entries between two", {{{1, 5}}, {}, {{1, 7}}}, {{1, {{0, 5}, {2, 7}}}}, 1},
      {"entry 0 of the first record with entries", {{}, {{4, 1}, {1, 2}}}, {{1, {{1, 2}}}, {4, {{1, 1}}}}, 4},
      {"records without entries alone", {{}, {}}, {}, std::nullopt},
      {"no records", {}, {}, std::nullopt},
      {"a record of 40 entries keeps 32", {{{1, 0}}, PlayersFromOne(40, 100)}, ThirtyTwoPlayers(), 1},
      // The entries past the 32nd are not in the row: reading them would read
      // the next row, whose head word is no player and whose values would
      // give player 0 a score in record 0.
      {"a record of 40 entries, then another", {PlayersFromOne(40, 100), {{0, 5}}}, PlayerZeroThenThirtyTwo(), 1},
      {"a record count above 541", SixHundredRecords(), {{7, SlotsCountingFromOne(541)}}, 7},
  };
  for (const auto& c : cases) {
    const Bytes image = SaveImageOfRecords(c.records);
    const std::optional<HistoryRecords> history = ReadHistoryRecords(image.data(), static_cast<std::int32_t>(image.size()));
    ASSERT_TRUE(history.has_value()) << c.name;
    const std::vector<PlayerSeries> players = ReadPlayerSeries(history->Read());
    // Fatal on a mismatch, since the loop below indexes both lists with the same k.
    ASSERT_EQ(players.size(), c.players.size()) << c.name;
    for (std::size_t k = 0; k < players.size(); ++k) {
      EXPECT_EQ(players[k].Player, c.players[k].player) << c.name;
      for (int i = 0; i < kScoreSlots; ++i) {
        const auto expected = c.players[k].slots.find(i);
        EXPECT_EQ(players[k].Recorded.score[i], expected == c.players[k].slots.end() ? 0 : expected->second)
            << c.name << ", player " << players[k].Player << ", slot " << i;
      }
    }
    // Outside the player loop, so the cases without players still check for nullopt.
    EXPECT_EQ(EntryZeroPlayer(history->Read()), c.entryZero) << c.name;
  }
}

TEST(ReadPlayerSeries, ThePlayerAlwaysInEntryZeroHasTheScoreSeries) {
  // Player 1 leads each record that has entries, giving 0, 20, 0, 40, -6: the empty third record
  // leaves a 0 and the negative score is kept.
  const Bytes image = SaveImageOfRecords({{{1, 0}, {2, 0}}, {{1, 20}, {2, 25}}, {}, {{1, 40}}, {{1, -6}, {2, 90}}});
  SeriesSlots series{};
  HistoryRecords history;
  // The count of 5 includes the empty record.
  ASSERT_EQ(ReadHistory(series, image.data(), static_cast<std::int32_t>(image.size()), &history), 5);
  const std::vector<PlayerSeries> players = ReadPlayerSeries(history.Read());
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(EntryZeroPlayer(history.Read()), 1);
  // Compares the whole slot arrays, including the slots after the fifth record.
  EXPECT_EQ(players[0].Recorded.score, series);
}

}  // namespace
