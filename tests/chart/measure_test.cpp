// The table of measures: its keys and parameters, what each plots of small
// recorded lines and of the ends of the 32-bit range, its labels and its
// axis title.
#include <gtest/gtest.h>

#include <limits>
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

// The command line, the settings and the View menu find a measure by its
// key: each key is a word of its own, without the ":" that comes before a
// parameter, and leads to its measure; a parameter's default lies in its
// range, which starts at 2 or more (one turn would smooth nothing).
TEST(Measures, EachKeyFindsItsMeasureAndEachParameterHoldsItsDefault) {
  for (const Measure& measure : Measures()) {
    EXPECT_FALSE(measure.key.empty());
    EXPECT_EQ(measure.key.find_first_of(": "), std::string_view::npos) << measure.key;
    EXPECT_EQ(MeasureOfKey(measure.key), &measure) << measure.key;
    if (!measure.parameter) continue;
    const MeasureParameter& parameter = *measure.parameter;
    EXPECT_GE(parameter.least, 2) << measure.key;
    EXPECT_LE(parameter.least, parameter.byDefault) << measure.key;
    EXPECT_LE(parameter.byDefault, parameter.most) << measure.key;
  }
  EXPECT_EQ(MeasureOfKey(DefaultMeasure().key), &DefaultMeasure());
  EXPECT_EQ(MeasureOfKey("smooth:10"), nullptr);
  EXPECT_EQ(MeasureOfKey(""), nullptr);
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

// A line held at every turn, 0 to 540, at the value.
RecordedLine Throughout(std::int32_t value) { return Held(0, std::vector<std::int32_t>(kScoreSlots, value)); }

// The ends of the 32-bit range held to the last turn come out exactly: no
// sum, product or mean overflows, and turn 540 has its point.
TEST(Measures, PlotTheEndsOfThe32BitRangeExactlyToTheLastTurn) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  std::vector<std::int32_t> swinging;
  for (int turn = 0; turn <= kLastTurn; ++turn) swinging.push_back(turn % 2 ? kMost : kLeast);
  const struct {
    const char* name;
    const char* key;
    int smoothedTurns;
    std::vector<RecordedLine> lines;
    PlottedPoint last;  // the first line's
  } cases[] = {
      {"average of the most", "average", 10, {Throughout(kMost)}, {540, kMost}},
      {"average of the least", "average", 10, {Throughout(kLeast)}, {540, kLeast}},
      {"turn by turn at the least", "turn", 10, {Throughout(kLeast)}, {540, kLeast}},
      {"smoothed over 100 at the most", "smooth", 100, {Throughout(kMost)}, {540, kMost}},
      {"smoothed over 2, swinging from end to end", "smooth", 2, {Held(0, swinging)}, {540, -0.5}},
      {"share of 32 at the most", "share", 10, std::vector<RecordedLine>(32, Throughout(kMost)), {540, 3.125}},
      {"share of 30,000,000 against 10,000,000", "share", 10, {Throughout(30000000), Throughout(10000000)}, {540, 75}},
  };
  for (const auto& c : cases) {
    const std::vector<PlottedLine> plotted = Plot(c.key, c.lines, c.smoothedTurns);
    ASSERT_FALSE(plotted.front().empty()) << c.name;
    EXPECT_EQ(plotted.front().back(), c.last) << c.name;
  }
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
      {"share", RecordedValue::Score, 10, "Share of all scores, %", 66.66, "66.7%"},
  };
  for (const auto& c : cases) {
    const Measure& measure = *MeasureOfKey(c.key);
    EXPECT_EQ(measure.title(c.value, c.smoothedTurns), c.title);
    EXPECT_EQ(measure.label(c.labelled), c.label) << c.key;
  }
}

}  // namespace
