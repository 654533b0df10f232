// The rank: each line's place in the race at each turn it holds, and how
// the axis labels and titles it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chart/rank.h"
#include "tests/support/chart_lines.h"

namespace {

TEST(Ranks, PlaceEachLineAmongTheLinesThatHoldTheTurn) {
  const struct {
    const char* name;
    std::vector<RecordedLine> lines;
    std::vector<PlottedLine> ranks;
  } cases[] = {
      {"a single line is first throughout", {HeldFrom(0, {0, 7, 3})}, {{{0, 1}, {1, 1}, {2, 1}}}},
      {"the lead changes hands",
       {HeldFrom(0, {5, 5, 9}), HeldFrom(0, {6, 6, 2})},
       {{{0, 2}, {1, 2}, {2, 1}}, {{0, 1}, {1, 1}, {2, 2}}}},
      {"two share first place, the next is third",
       {HeldFrom(0, {10}), HeldFrom(0, {10}), HeldFrom(0, {5})},
       {{{0, 1}}, {{0, 1}}, {{0, 3}}}},
      {"two share second place, the next is fourth",
       {HeldFrom(0, {10}), HeldFrom(0, {5}), HeldFrom(0, {5}), HeldFrom(0, {1})},
       {{{0, 1}}, {{0, 2}}, {{0, 2}}, {{0, 4}}}},
      {"every line level: all first",
       {HeldFrom(0, {0}), HeldFrom(0, {0}), HeldFrom(0, {0})},
       {{{0, 1}}, {{0, 1}}, {{0, 1}}}},
      // The leader drops out after turn 1: no place after it, and it no longer counts.
      {"a line that drops out",
       {HeldFrom(0, {9, 9}), HeldFrom(0, {5, 5, 5, 5})},
       {{{0, 1}, {1, 1}}, {{0, 2}, {1, 2}, {2, 1}, {3, 1}}}},
      {"a line that comes in late", {HeldFrom(0, {1, 1, 1}), HeldFrom(2, {4})}, {{{0, 1}, {1, 1}, {2, 2}}, {{2, 1}}}},
      {"the extremes of 32 bits", {HeldFrom(0, {INT32_MIN}), HeldFrom(0, {INT32_MAX})}, {{{0, 2}}, {{0, 1}}}},
      {"a line that holds no turn", {HeldFrom(0, {3}), RecordedLine{}}, {{{0, 1}}, {}}},
      {"no line", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlotRanks(c.lines, 0), c.ranks) << c.name;
}

TEST(Ranks, ReachTheLastTurnOfTheChart) {
  RecordedLine last;
  last.held.set(kLastTurn);
  EXPECT_EQ(PlotRanks({&last, 1}, 0), (std::vector<PlottedLine>{{{kLastTurn, 1}}}));
}

TEST(Ranks, ReadAsOrdinalsUnderTheirValuesName) {
  const std::pair<double, const char*> labels[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {32, "32nd"}};
  for (const auto& [value, label] : labels) EXPECT_EQ(RankLabel(value), label);
  EXPECT_EQ(RankTitle(RecordedValue::Score, 0), "Score, rank");
  EXPECT_EQ(RankTitle(RecordedValue::Culture, 0), "Culture, rank");
}

TEST(Ordinal, EndsAsEnglishDoes) {
  const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                               {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                               {22, "22nd"}, {23, "23rd"}, {32, "32nd"}, {111, "111th"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(Ordinal(number), text);
}

}  // namespace
