// The race's standings over a range of turns: places, values, last turns,
// runs in first place, turns in the lead and best places, on small series
// and on the real saves beside the project.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/race.h"
#include "chart/save_lines.h"
#include "save/loaded_save.h"
#include "tests/support/chart_lines.h"

namespace {

// Its place and value at the last turn, its last turn held, the turn it has
// led since, its turns in the lead and its best place.
RaceStanding Ranked(int rank, std::int32_t value, std::int32_t lastTurn, std::optional<std::int32_t> leadSince,
                    int turnsInLead, int bestRank) {
  return {rank, value, lastTurn, leadSince, turnsInLead, bestRank};
}

// A line without a record of the last turn: its last turn held before it.
RaceStanding Out(std::optional<std::int32_t> lastTurn, int turnsInLead, std::optional<int> bestRank) {
  return {std::nullopt, std::nullopt, lastTurn, std::nullopt, turnsInLead, bestRank};
}

constexpr auto kNone = std::nullopt;

RecordedLine WithoutTurn(RecordedLine line, std::int32_t turn) {
  line.held.reset(static_cast<std::size_t>(turn));
  return line;
}

TEST(Race, StandsEachLineAtTheLastTurnAndOverTheTurnsBefore) {
  // B leads at turn 0, A at 1, neither at 2 (level), A at 3 and B again at 4.
  const std::vector<RecordedLine> changing = {HeldFrom(0, {5, 9, 9, 9, 2}), HeldFrom(0, {6, 6, 9, 8, 9})};
  const struct {
    const char* name;
    std::vector<RecordedLine> lines;
    TurnRange turns;
    std::vector<RaceStanding> standings;
  } cases[] = {
      {"a lead that changes hands", changing, {0, 4}, {Ranked(2, 2, 4, kNone, 2, 1), Ranked(1, 9, 4, 4, 2, 1)}},
      {"a range within the game: the lead counted from its first turn",
       changing,
       {2, 3},
       {Ranked(1, 9, 3, 3, 1, 1), Ranked(2, 8, 3, kNone, 0, 1)}},
      {"one turn", changing, {3, 3}, {Ranked(1, 9, 3, 3, 1, 1), Ranked(2, 8, 3, kNone, 0, 2)}},
      // Level until turn 3: first place shared is no lead.
      {"level at the top until turn 3",
       {HeldFrom(0, {0, 0, 0, 4, 5}), HeldFrom(0, {0, 0, 0, 1, 1})},
       {0, 4},
       {Ranked(1, 5, 4, 3, 2, 1), Ranked(2, 1, 4, kNone, 0, 1)}},
      {"level at the top at the last turn",
       {HeldFrom(0, {1, 3}), HeldFrom(0, {2, 3}), HeldFrom(0, {0, 1})},
       {0, 1},
       {Ranked(1, 3, 1, kNone, 0, 1), Ranked(1, 3, 1, kNone, 1, 1), Ranked(3, 1, 1, kNone, 0, 3)}},
      {"a leader that drops out, and a line that holds no turn",
       {HeldFrom(0, {5, 5, 5}), HeldFrom(0, {9}), RecordedLine{}},
       {0, 2},
       {Ranked(1, 5, 2, 1, 2, 1), Out(0, 1, 1), Out(kNone, 0, kNone)}},
      {"a range after a line dropped out",
       {HeldFrom(0, {5, 5, 5}), HeldFrom(0, {9})},
       {1, 2},
       {Ranked(1, 5, 2, 1, 2, 1), Out(kNone, 0, kNone)}},
      // A turn without a record breaks the run in first place.
      {"a line missing a turn in the lead",
       {WithoutTurn(HeldFrom(0, {9, 9, 9}), 1), HeldFrom(0, {1, 1, 1})},
       {0, 2},
       {Ranked(1, 9, 2, 2, 2, 1), Ranked(2, 1, 2, kNone, 1, 1)}},
      {"a single line", {HeldFrom(0, {3, 1, 4})}, {0, 2}, {Ranked(1, 4, 2, 0, 3, 1)}},
      {"the extremes of 32 bits",
       {HeldFrom(0, {INT32_MIN}), HeldFrom(0, {INT32_MAX})},
       {0, 0},
       {Ranked(2, INT32_MIN, 0, kNone, 0, 2), Ranked(1, INT32_MAX, 0, 0, 1, 1)}},
      {"no line", {}, {0, 3}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RaceOver(c.lines, c.turns), c.standings) << c.name;
}

TEST(Race, ReachesTheLastTurnOfTheChart) {
  const RecordedLine last = HeldFrom(kLastTurn - 1, {4, 2});
  EXPECT_EQ(RaceOver({&last, 1}, {0, kLastTurn}),
            (std::vector<RaceStanding>{Ranked(1, 2, kLastTurn, kLastTurn - 1, 2, 1)}));
}

const std::filesystem::path kFixtures = std::filesystem::path(TALLYSCOPE_SOURCE_DIR) / ".." / "shared" / "fixtures";

// Each player's line of the value in a real save, in ascending player number.
std::vector<RecordedLine> PlayersLines(const std::string& file, RecordedValue value) {
  const LoadedSave save = LoadSaveFile((kFixtures / file).string());
  EXPECT_TRUE(save.Loaded()) << file;
  std::vector<RecordedLine> lines;
  for (const PlayerSeries& player : save.players) lines.push_back(RecordedValues(player.Recorded, value));
  return lines;
}

// The 259-turn game: English, Celts, Mongols and Koreans, level until turn 9
// (score) or 46 (culture); the Koreans' records end at turn 248, the Celts' at 254.
TEST(Race, OfTheRealGame) {
  if (!std::filesystem::exists(kFixtures / "game-259-turns.SAV")) {
    GTEST_SKIP() << "needs the real saves in " << kFixtures << ", absent here";
  }
  const struct {
    const char* name;
    RecordedValue value;
    TurnRange turns;
    std::vector<RaceStanding> standings;
  } cases[] = {
      {"score at the end",
       RecordedValue::Score,
       {0, 258},
       {Ranked(1, 371, 258, 10, 249, 1), Out(254, 0, 1), Ranked(2, 185, 258, kNone, 0, 1), Out(248, 0, 1)}},
      {"score at turn 150",
       RecordedValue::Score,
       {0, 150},
       {Ranked(1, 186, 150, 10, 141, 1), Ranked(3, 118, 150, kNone, 0, 1), Ranked(2, 134, 150, kNone, 0, 1),
        Ranked(4, 117, 150, kNone, 0, 1)}},
      {"score, turns 100 to 150",
       RecordedValue::Score,
       {100, 150},
       {Ranked(1, 186, 150, 100, 51, 1), Ranked(3, 118, 150, kNone, 0, 3), Ranked(2, 134, 150, kNone, 0, 2),
        Ranked(4, 117, 150, kNone, 0, 4)}},
      {"culture at the end",
       RecordedValue::Culture,
       {0, 258},
       {Ranked(1, 10112, 258, 47, 212, 1), Out(254, 0, 1), Ranked(2, 1327, 258, kNone, 0, 1), Out(248, 0, 1)}},
      {"culture at turn 26, all four level: no one leads",
       RecordedValue::Culture,
       {0, 26},
       std::vector<RaceStanding>(4, Ranked(1, 32, 26, kNone, 0, 1))},
      {"culture at the Koreans' last turn",
       RecordedValue::Culture,
       {0, 248},
       {Ranked(1, 9302, 248, 47, 202, 1), Ranked(2, 2647, 248, kNone, 0, 1), Ranked(4, 1226, 248, kNone, 0, 1),
        Ranked(3, 1403, 248, kNone, 0, 1)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RaceOver(PlayersLines("game-259-turns.SAV", c.value), c.turns), c.standings) << c.name;
  }
}

// At the start every civilisation is first, level: no one leads.
TEST(Race, OfTheRealStartSaveEveryoneIsFirst) {
  if (!std::filesystem::exists(kFixtures / "game-start-8-civs.SAV")) {
    GTEST_SKIP() << "needs the real saves in " << kFixtures << ", absent here";
  }
  EXPECT_EQ(RaceOver(PlayersLines("game-start-8-civs.SAV", RecordedValue::Score), {0, 0}),
            std::vector<RaceStanding>(8, Ranked(1, 0, 0, kNone, 0, 1)));
}

}  // namespace
