// The table of measures: what each plots of small recorded lines, its
// labels and its axis title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/measure.h"

namespace {

// A line holding the values at turns first, first + 1, ...
RecordedLine Held(int first, const std::vector<std::int32_t>& values) {
  RecordedLine line;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const std::size_t slot = static_cast<std::size_t>(first) + k;
    line.values[slot] = values[k];
    line.held.set(slot);
  }
  return line;
}

std::vector<PlottedLine> Plot(const char* key, const std::vector<RecordedLine>& lines, int smoothedTurns = 10) {
  return MeasureOfKey(key)->plot(lines, smoothedTurns);
}

TEST(Measures, TheRunningAverageComesFirstThenTurnByTurnSmoothedAndShare) {
  std::vector<std::string_view> keys;
  for (const Measure& measure : Measures()) keys.push_back(measure.key);
  EXPECT_EQ(keys, (std::vector<std::string_view>{"average", "turn", "smooth", "share", "rank", "gap"}));
  EXPECT_EQ(&DefaultMeasure(), &Measures().front());
  EXPECT_EQ(MeasureOfKey("smooth:10"), nullptr);
  EXPECT_EQ(MeasureOfKey("share")->fixedTop, 100.0);
}

TEST(Measures, PlotOnlyTheTurnsEachLineHolds) {
  const struct {
    const char* name;
    const char* key;
    int smoothedTurns;
    std::vector<RecordedLine> lines;
    std::vector<PlottedLine> plotted;
  } cases[] = {
      {"average of a cut save", "average", 10, {Held(0, {0, 10, 20, 30})}, {{{0, 0}, {1, 10}, {2, 15}, {3, 20}}}},
      // Turns before a line's first record count as 0, as in the chart's own average.
      {"average of a line that starts late", "average", 10, {Held(2, {40, 20})}, {{{2, 20}, {3, 20}}}},
      {"turn by turn, one line dropping out",
       "turn",
       10,
       {Held(0, {0, 5, 6, 7}), Held(0, {0, 9})},
       {{{0, 0}, {1, 5}, {2, 6}, {3, 7}}, {{0, 0}, {1, 9}}}},
      {"smoothed over 2", "smooth", 2, {Held(0, {0, 10, 20, 40})}, {{{0, 0}, {1, 10}, {2, 15}, {3, 30}}}},
      {"smoothed over the turns held", "smooth", 3, {Held(0, {0, 10}), Held(3, {40})}, {{{0, 0}, {1, 10}}, {{3, 40}}}},
      {"share of two", "share", 10, {Held(0, {0, 30, 10}), Held(0, {0, 10, 30})}, {{{1, 75}, {2, 25}}, {{1, 25}, {2, 75}}}},
      {"share after one dropped out", "share", 10, {Held(0, {0, 30, 10}), Held(0, {0, 10})}, {{{1, 75}, {2, 100}}, {{1, 25}}}},
      {"share of a civilisation that comes late",
       "share",
       10,
       {Held(0, {0, 30, 30}), Held(2, {10})},
       {{{1, 100}, {2, 75}}, {{2, 25}}}},
      {"average of nothing but zeros", "average", 10, {Held(0, {0, 0, 0})}, {{{0, 0}, {1, 0}, {2, 0}}}},
      {"turn by turn of nothing but zeros", "turn", 10, {Held(0, {0, 0})}, {{{0, 0}, {1, 0}}}},
      {"smoothed zeros", "smooth", 5, {Held(0, {0, 0})}, {{{0, 0}, {1, 0}}}},
      {"no share of a total of zero", "share", 10, {Held(0, {0, 0}), Held(0, {0, 0})}, {{}, {}}},
      {"no line", "turn", 10, {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Plot(c.key, c.lines, c.smoothedTurns), c.plotted) << c.name;
}

TEST(Measures, ShareThirtyTwoPlayersOutOfAHundred) {
  std::vector<RecordedLine> players;
  for (int k = 0; k < 32; ++k) players.push_back(Held(1, {k == 0 ? 69 : 1}));
  const std::vector<PlottedLine> shares = Plot("share", players);
  ASSERT_EQ(shares.size(), 32u);
  EXPECT_EQ(shares[0], (PlottedLine{{1, 69}}));
  for (int k = 1; k < 32; ++k) EXPECT_EQ(shares[static_cast<std::size_t>(k)], (PlottedLine{{1, 1}})) << k;
}

TEST(Measures, TheAverageMatchesTheChartsOwnArithmetic) {
  // 1/3 and 2/3 as the chart's extended division leaves them as doubles.
  const std::vector<PlottedLine> averages = Plot("average", {Held(1, {1, 0, 1})});
  EXPECT_EQ(averages, (std::vector<PlottedLine>{{{1, 1}, {2, 0.5}, {3, 2.0 / 3}}}));
}

TEST(Measures, SayWhatTheyPlot) {
  const struct {
    const char* key;
    RecordedValue value;
    int smoothedTurns;
    const char* title;
    double labelled;
    const char* label;
  } cases[] = {
      {"average", RecordedValue::Score, 10, "Score, running average", 1234.5, "1,235"},
      {"average", RecordedValue::Culture, 10, "Culture, running average", 9950, "9,950"},
      {"turn", RecordedValue::Culture, 10, "Culture, turn by turn", 473, "473"},
      {"smooth", RecordedValue::Score, 10, "Score, smoothed over 10 turns", 184.4, "184"},
      {"smooth", RecordedValue::Culture, 2, "Culture, smoothed over 2 turns", 0, "0"},
      {"share", RecordedValue::Score, 10, "Share of all scores, %", 40, "40%"},
      {"share", RecordedValue::Culture, 10, "Share of all culture, %", 12.54, "12.5%"},
  };
  for (const auto& c : cases) {
    const Measure& measure = *MeasureOfKey(c.key);
    EXPECT_EQ(measure.title(c.value, c.smoothedTurns), c.title);
    EXPECT_EQ(measure.label(c.labelled), c.label) << c.key;
  }
}

}  // namespace
