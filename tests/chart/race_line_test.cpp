// The race of one save in one line: who leads since when, where the leader,
// the second and the last stand, and who dropped out, over the turns shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chart/margin_text.h"
#include "chart/race_line.h"
#include "tests/support/loaded_saves.h"

namespace {

TEST(RaceLine, TellsWhoLeadsSinceWhenByHowMuchAndWhoDroppedOut) {
  // English ahead from turn 2, the Celts from turn 4; the Zulus out after
  // turn 3, having led the culture there.
  const auto save = SaveOf("game.SAV", {{1, "English", {0, 5, 9, 9, 9, 9}, 0, {1, 2, 3, 4, 5, 60}},
                                        {2, "Celts", {0, 5, 6, 8, 12, 14}, 0, {1, 2, 3, 4, 5, 6}},
                                        {3, "Zulus", {0, 5, 1, 2}, 0, {1, 2, 3, 40}},
                                        {4, "Mongols", {0, 5, 4, 4, 4, 5}, 0, {1, 2, 3, 4, 5, 6}}});
  const struct {
    const char* name;
    RecordedValue value;
    TurnRange turns;
    const char* line;
  } cases[] = {
      {"the whole game", RecordedValue::Score, {0, 5},
       "Celts lead since turn 4; at turn 5 Celts 14, English 9 (5 behind), last Mongols 5 (9 behind); "
       "out: Zulus (turn 3)"},
      {"level at the top until turn 1", RecordedValue::Score, {0, 1},
       "English, Celts, Zulus and Mongols level at the top; at turn 1 English 5, Celts 5, last Mongols 5"},
      {"a zoom in which one led throughout", RecordedValue::Score, {2, 3},
       "English lead throughout; at turn 3 English 9, Celts 8 (1 behind), last Zulus 2 (7 behind)"},
      {"culture", RecordedValue::Culture, {0, 5},
       "English lead since turn 5; at turn 5 English 60, Celts 6 (54 behind), last Mongols 6 (54 behind); "
       "out: Zulus (turn 3)"},
  };
  for (const auto& c : cases) EXPECT_EQ(RaceLine(*save, c.value, c.turns), c.line) << c.name;
  EXPECT_EQ(RaceLine(*SaveOf("one.SAV", {{1, "English", {0, 5}}}), RecordedValue::Score, {0, 1}), "");
}

// The real 259-turn game: the English lead since turn 10, the four level
// before it; the Koreans' records end at turn 248, the Celts' at 254.
TEST(RaceLine, OfTheRealGame) {
  const std::filesystem::path file =
      std::filesystem::path(TALLYSCOPE_SOURCE_DIR) / ".." / "shared" / "fixtures" / "game-259-turns.SAV";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "needs the real saves beside the project, absent here";
  const LoadedSave save = LoadSaveFile(file.string());
  EXPECT_EQ(RaceLine(save, RecordedValue::Score, {0, 258}),
            "English lead since turn 10; at turn 258 English 371, Mongols 185 (186 behind); "
            "out: Koreans (turn 248), Celts (254)");
  EXPECT_EQ(RaceLine(save, RecordedValue::Score, {0, 150}),
            "English lead since turn 10; at turn 150 English 186, Mongols 134 (52 behind), last Koreans 117 (69 behind)");
  EXPECT_EQ(RaceLine(save, RecordedValue::Culture, {0, 258}),
            "English lead since turn 47; at turn 258 English 10,112, Mongols 1,327 (8,785 behind); "
            "out: Koreans (turn 248), Celts (254)");
}

TEST(RaceWithin, DropsWholeClausesFromTheEndThenCutsTheFirst) {
  const TextWidth onePerByte = [](std::string_view text) { return static_cast<int>(text.size()); };
  const std::string race = "A lead since turn 1; at turn 9 A 5, B 3 (2 behind); out: C (turn 4)";
  EXPECT_EQ(RaceWithin(race, 100, onePerByte), race);
  EXPECT_EQ(RaceWithin(race, 60, onePerByte), "A lead since turn 1; at turn 9 A 5, B 3 (2 behind)");
  EXPECT_EQ(RaceWithin(race, 30, onePerByte), "A lead since turn 1");
  EXPECT_EQ(RaceWithin(race, 12, onePerByte), "A lead si\u2026");  // "…" is 3 bytes
}

}  // namespace
