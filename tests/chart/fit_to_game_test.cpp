// The fitted view's scales: round numbers, the axes' mapping (the chart's own
// rounding at any scale), their labels, and the fit of a game's lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "chart/chart_axes.h"
#include "chart/fit_to_game.h"
#include "chart/round_scale.h"
#include "chart/running_average.h"
#include "tests/support/expected_picture.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// The window of 540 x 540: GraphWidth 458, GraphHeight 456.
constexpr GraphBox kStartBox{41, 497, 458, 456};

bool IsRound(std::int64_t step) {
  while (step % 10 == 0) step /= 10;
  return step == 1 || step == 2 || step == 5;
}

// Slots 1..turns hold `score`, the rest 0.
SeriesSlots Game(int turns, std::int32_t score) {
  SeriesSlots series{};
  for (int i = 1; i <= turns; ++i) series[static_cast<std::size_t>(i)] = score;
  return series;
}

// The series' line as the running average plots it.
PlottedLine Averages(const SeriesSlots& series) {
  RecordedLine recorded;
  recorded.values = series;
  return PlotRunningAverages({&recorded, 1}).front();
}

// The line's points at the axes' scales, up to their last turn.
std::vector<Point> PointsOf(const PlottedLine& line, const ChartAxes& axes) {
  std::vector<Point> points;
  for (const PlottedPoint& point : line) {
    if (point.turn <= axes.LastTurn()) points.push_back(axes.PointOf(point).units);
  }
  return points;
}

TEST(ScoreScaleFor, GivesTheRoundTopAtOrAboveTheHighestPoint) {
  const struct {
    double highest;
    RoundScale scale;
  } cases[] = {
      {0, {10, 2}},
      {-5, {10, 2}},
      {-kInfinity, {10, 2}},
      {std::nan(""), {10, 2}},
      {0.4, {1, 1}},
      {1, {1, 1}},
      {3, {3, 1}},
      {7.5, {8, 1}},
      {10, {10, 1}},
      {10.5, {12, 2}},
      {199.6, {200, 20}},
      {200, {200, 20}},
      {std::nextafter(200.0, kInfinity), {250, 50}},
      {1001, {1200, 200}},
      {2001, {2500, 500}},
      {12345, {14000, 2000}},
      {30000, {30000, 5000}},
      {2000000000, {2000000000, 200000000}},
      {2000000001, {2500000000, 500000000}},
      {kInt32Max, {2500000000, 500000000}},
      {1e15, {2500000000, 500000000}},
      {kInfinity, {2500000000, 500000000}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScoreScaleFor(c.highest), c.scale) << c.highest;
}

TEST(ScoreScaleFor, LeavesFiveToTenRoundStepsAndAHighestLineAboveFourFifthsOfTheHeight) {
  for (double highest = 0.3; highest < 2.2e9; highest *= 1.07) {
    const RoundScale scale = ScoreScaleFor(highest);
    SCOPED_TRACE(highest);
    EXPECT_TRUE(IsRound(scale.step));
    EXPECT_EQ(scale.top % scale.step, 0);
    EXPECT_GE(static_cast<double>(scale.top), highest);
    EXPECT_LE(scale.top / scale.step, 10);
    if (highest > 10) {
      EXPECT_GE(scale.top / scale.step, 5);
      EXPECT_GT(highest / static_cast<double>(scale.top), 0.8);
    } else if (highest >= 1) {
      EXPECT_GE(highest / static_cast<double>(scale.top), 0.5);
    }
  }
}

// A fitted scale lies round the values: its top above the highest (no line
// on the plot's top edge), its bottom at 0 or, for values below 0, at or
// below the lowest, in at most kMostSteps steps up to the highest.
TEST(ValueScaleAround, HoldsTheValuesWithTheTopAboveTheHighest) {
  const struct {
    double lowest;
    double highest;
    RoundScale scale;
  } cases[] = {
      {0, 0, {10, 2}},
      {kInfinity, -kInfinity, {10, 2}},  // no values
      {std::nan(""), 5, {10, 2}},
      {0, 12, {14, 2, 0}},
      {3, 12, {14, 2, 0}},
      {0, 25, {30, 5, 0}},
      {0, 100, {110, 10, 0}},
      {0, 99.9, {100, 10, 0}},
      {-130, 12, {20, 20, -140}},
      {-186, 0, {20, 20, -200}},  // a gap to the leader: the leader on 0 below the top
      {-5, -1, {1, 1, -5}},
      {kInt32Min, kInt32Max, {2500000000, 500000000, -2500000000}},
      {-4294967295.0, 0, {500000000, 500000000, -4500000000}},
      {-1e300, 1e300, {5000000000, 1000000000, -5000000000}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ValueScaleAround(c.lowest, c.highest), c.scale) << c.lowest << " to " << c.highest;
  }
  for (double highest = 0.3; highest < 4.2e9; highest *= 1.07) {
    for (const double lowest : {0.0, -highest / 3, -highest}) {
      const RoundScale scale = ValueScaleAround(lowest, highest);
      SCOPED_TRACE(std::to_string(lowest) + " to " + std::to_string(highest));
      EXPECT_TRUE(IsRound(scale.step));
      EXPECT_EQ(scale.top % scale.step, 0);
      EXPECT_EQ(scale.bottom % scale.step, 0);
      EXPECT_GT(static_cast<double>(scale.top), highest);
      EXPECT_LE(static_cast<double>(scale.bottom), lowest);
      EXPECT_LE((scale.top - scale.bottom) / scale.step, kMostSteps + 1);
    }
  }
}

TEST(TurnScaleFor, EndsAtTheLastTurnRoundedUpToTenWithLabelsAtRoundSteps) {
  const struct {
    std::int32_t lastTurn;
    RoundScale scale;
  } cases[] = {
      {kInt32Min, {10, 1}}, {0, {10, 1}},      {1, {10, 1}},       {10, {10, 1}},   {11, {20, 2}},
      {19, {20, 2}},        {100, {100, 10}},  {101, {110, 20}},   {259, {260, 50}}, {500, {500, 50}},
      {539, {540, 50}},     {540, {540, 50}},  {541, {540, 50}},   {kInt32Max, {540, 50}},
  };
  for (const auto& c : cases) EXPECT_EQ(TurnScaleFor(c.lastTurn), c.scale) << c.lastTurn;
}

TEST(WithThousands, GroupsTheDigitsInThreesFromTheRight) {
  const struct {
    std::int64_t number;
    std::string text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {12000, "12,000"},
      {-1500, "-1,500"},
      {-999, "-999"},
      {100000, "100,000"},
      {2000000000, "2,000,000,000"},
      {kInt32Max, "2,147,483,647"},
      {kInt32Min, "-2,147,483,648"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithThousands(c.number), c.text);
}

// At 540 turns and MaxScore the axes are the chart's own mapping: the
// points the chart's drawing is known to give, to the pixel.
TEST(ChartAxes, At540TurnsAndMaxScoreGiveTheChartsOwnPoints) {
  const struct {
    std::string name;
    SeriesSlots series;
    std::int32_t maxScore;
    GraphBox box;
    std::vector<Point> head;
    std::vector<Point> tail;
  } cases[] = {
      {"reference curve for 30000", ReferenceCurve(30000), 30000, kStartBox,
       {{41, 497}, {41, 496}, {42, 496}, {43, 496}}, {{497, 41}, {498, 40}, {499, 38}}},
      {"reference curve, window of 800 x 600", ReferenceCurve(30000), 30000, {41, 557, 718, 516},
       {{41, 557}, {42, 556}, {43, 556}, {44, 556}, {46, 555}}, {{756, 41}, {757, 40}, {759, 38}}},
      {"reference curve for 1000", ReferenceCurve(1000), 1000, kStartBox, {{41, 497}, {41, 497}},
       {{497, 42}, {498, 40}, {499, 39}}},
      {"short game sinking to turn 19", Game(5, 3000), 30000, kStartBox,
       {{41, 497}, {41, 451}, {42, 451}, {43, 451}, {44, 451}, {45, 451}, {46, 459}},
       {{55, 483}, {56, 484}, {57, 485}}},
      {"below the zero line", Game(540, -1000), 30000, kStartBox, {{41, 497}}, {{499, 512}}},
  };
  for (const auto& c : cases) {
    const std::vector<Point> points = PointsOf(Averages(c.series), ChartAxes(c.box, 540, c.maxScore));
    ASSERT_GE(points.size(), c.head.size() + c.tail.size()) << c.name;
    EXPECT_EQ(std::vector<Point>(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(c.head.size())), c.head)
        << c.name;
    EXPECT_EQ(std::vector<Point>(points.end() - static_cast<std::ptrdiff_t>(c.tail.size()), points.end()), c.tail)
        << c.name;
  }
}

// From a game of 10 turns (whose line, like every line, runs on to turn 19
// as its zero turns enter the average) to one of 540, and from scores below
// 10 to 2,000,000,000: the line ends at the right-hand edge (or within the
// last ten turns of it) and its highest point lies between 40 % of the
// height and the top, below the top's row: no line lies on the frame.
TEST(FitToGame, FillsThePlotWithAGameOfAnyLengthAndScore) {
  const struct {
    int turns;
    std::int32_t score;
    FittedScales scales;  // checked when given
  } cases[] = {
      {10, 3, {{20, 2}, {4, 1}}},
      {10, 9, {{20, 2}, {10, 1}}},
      {10, 2000000000, {{20, 2}, {2200000000, 200000000}}},
      {25, 140, {{30, 5}, {160, 20}}},
      {259, 200, {{260, 50}, {220, 20}}},
      {259, 12345, {{260, 50}, {14000, 2000}}},
      {400, 7, {{400, 50}, {8, 1}}},
      {540, 9, {{540, 50}, {10, 1}}},
      {540, 30000, {{540, 50}, {35000, 5000}}},
      {540, 2000000000, {{540, 50}, {2200000000, 200000000}}},
      {540, kInt32Max, {{540, 50}, {2500000000, 500000000}}},
  };
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.turns) + " turns at " + std::to_string(c.score);
    const PlottedLine game = Averages(Game(c.turns, c.score));
    const PlottedLine* lines[] = {&game};
    const std::optional<FittedScales> scales = FitToGame(lines);
    ASSERT_TRUE(scales) << name;
    EXPECT_EQ(*scales, c.scales) << name;

    const ChartAxes axes(kStartBox, static_cast<std::int32_t>(scales->turns.top), scales->scores.top);
    const std::vector<Point> points = PointsOf(game, axes);
    const int right = kStartBox.originX + kStartBox.width;
    const int top = kStartBox.zeroY - kStartBox.height;
    EXPECT_LE(points.back().x, right) << name;
    EXPECT_GT(points.back().x, right - kStartBox.width * 10 / scales->turns.top) << name;
    int highest = kStartBox.zeroY;
    for (const Point& point : points) highest = std::min(highest, point.y);
    EXPECT_GT(highest, top) << name;
    EXPECT_LE(highest, kStartBox.zeroY - kStartBox.height * 2 / 5) << name;
  }
}

// Slots from..to (both included) set to value, all others 0.
SeriesSlots Filled(int from, int to, std::int32_t value, SeriesSlots series = {}) {
  for (int i = from; i <= to; ++i) series[static_cast<std::size_t>(i)] = value;
  return series;
}

// The highest point of the line as the chart draws it, after the origin.
double HighestAverage(const SeriesSlots& series) {
  double highest = -kInfinity;
  for (const PlottedPoint& point : Averages(series)) {
    if (point.turn > 0) highest = std::max(highest, point.value);
  }
  return highest;
}

TEST(RunningAverage, PlotsTheTurnsTheLineReachesAndNoOther) {
  const struct {
    std::string name;
    SeriesSlots series;
    double highest;
  } cases[] = {
      {"all zero", {}, 0},
      {"negative throughout", Filled(1, 540, -1000), -1000},
      {"half a point above 3000", Filled(2, 2, 3001, Filled(1, 1, 3000)), 3000.5},
      {"slot 0 is not on the line", Filled(0, 0, 900000), 0},
      {"a zero slot below turn 20 pulls the average down", Filled(3, 3, 9000, Filled(1, 1, 5000)), 5000},
      {"a zero from turn 20 on ends the line", Filled(21, 540, 900000, Filled(1, 19, 2500)), 2500},
      {"the largest score throughout", Filled(1, 540, kInt32Max), kInt32Max},
  };
  for (const auto& c : cases) EXPECT_EQ(HighestAverage(c.series), c.highest) << c.name;
}

TEST(FitToGame, FitsAllLinesTogetherAndNothingWithoutOne) {
  const PlottedLine shortAndHigh = Averages(Game(40, 900));
  const PlottedLine longAndLow = Averages(Game(300, 150));
  const PlottedLine* lines[] = {&shortAndHigh, &longAndLow};
  EXPECT_EQ(FitToGame(lines), (FittedScales{{300, 50}, {1000, 100}}));
  const PlottedLine* longestFirst[] = {&longAndLow, &shortAndHigh};
  EXPECT_EQ(FitToGame(longestFirst), (FittedScales{{300, 50}, {1000, 100}}));
  EXPECT_EQ(FitToGame({}), std::nullopt);
}

// Scores at the ends of 32 bits: nothing overflows, and the scale holds
// the lowest line as it holds the highest, inside the plot.
TEST(FitToGame, Holds32BitExtremesWithoutOverflowOrWrapping) {
  const PlottedLine highest = Averages(Game(540, kInt32Max));
  const PlottedLine lowest = Averages(Game(540, kInt32Min));
  const struct {
    std::string name;
    std::vector<const PlottedLine*> lines;
    RoundScale scores;
  } cases[] = {
      {"the lowest alone", {&lowest}, {500000000, 500000000, -2500000000}},
      {"both together", {&highest, &lowest}, {2500000000, 500000000, -2500000000}},
  };
  for (const auto& c : cases) {
    const std::optional<FittedScales> scales = FitToGame(c.lines);
    ASSERT_TRUE(scales) << c.name;
    EXPECT_EQ(scales->scores, c.scores) << c.name;
    const ChartAxes axes(kStartBox, static_cast<std::int32_t>(scales->turns.top), scales->scores.top,
                         FarValues::Held, 0, scales->scores.bottom);
    for (const PlottedLine* line : c.lines) {
      for (const Point& point : PointsOf(*line, axes)) {
        EXPECT_GT(point.y, kStartBox.zeroY - kStartBox.height) << c.name << ", turn at x " << point.x;
        EXPECT_LE(point.y, kStartBox.zeroY) << c.name << ", turn at x " << point.x;
      }
    }
  }
}

TEST(ChartAxes, TurnAtFindsTheTurnNearestThePointer) {
  const struct {
    std::string name;
    GraphBox box;
    std::int32_t lastTurn;
  } cases[] = {
      {"540 turns in 458 pixels", kStartBox, 540},
      {"20 turns in 458 pixels", kStartBox, 20},
      {"260 turns in 1838 pixels", {41, 997, 1838, 916}, 260},
  };
  for (const auto& c : cases) {
    const ChartAxes axes(c.box, c.lastTurn, 1000);
    EXPECT_EQ(axes.TurnAt(c.box.originX - 30), 0) << c.name;
    EXPECT_EQ(axes.TurnAt(c.box.originX + c.box.width + 30), c.lastTurn) << c.name;
    for (int x = c.box.originX; x < c.box.originX + c.box.width; ++x) {
      const Extended middle = x + 0.5L;
      const std::int32_t turn = axes.TurnAt(x);
      for (std::int32_t other = 0; other <= c.lastTurn; ++other) {
        ASSERT_LE(std::fabs(axes.ExactX(turn) - middle), std::fabs(axes.ExactX(other) - middle))
            << c.name << ": x " << x << " gives turn " << turn << ", turn " << other << " is nearer";
      }
    }
  }
}

TEST(AxisLabels, MarkEveryStepFromZeroWithItsValueWhereItsLinesLie) {
  const ChartAxes axes(kStartBox, 260, 200);
  const std::vector<AxisLabel> turns = TurnLabels(axes, {260, 50});
  const std::vector<AxisLabel> expectedTurns = {{41, "0"},    {129, "50"},  {217, "100"},
                                                {305, "150"}, {393, "200"}, {481, "250"}};
  EXPECT_EQ(turns, expectedTurns);
  const std::vector<AxisLabel> scores = ScoreLabels(axes, {200, 20}, DefaultMeasure());
  ASSERT_EQ(scores.size(), 11u);
  EXPECT_EQ(scores.front(), (AxisLabel{497, "0"}));
  EXPECT_EQ(scores[1], (AxisLabel{451, "20"}));
  EXPECT_EQ(scores.back(), (AxisLabel{41, "200"}));
  // A line at a grid line's value lies on it.
  EXPECT_EQ(PointsOf(Averages(Game(540, 60)), axes)[30].y, scores[3].at);

  const std::vector<AxisLabel> large = ScoreLabels(ChartAxes(kStartBox, 540, 2500000000), {2500000000, 500000000}, DefaultMeasure());
  ASSERT_EQ(large.size(), 6u);
  EXPECT_EQ(large.back(), (AxisLabel{41, "2,500,000,000"}));
}

// A logarithmic scale spans round numbers from at or below the lowest value
// above 0 to above the highest, marked at 1-2-5 over two powers of ten or
// less, else at each power of ten with its own ends.
TEST(LogScaleAround, SpansRoundNumbersAndMarksThemReadably) {
  const struct {
    double lowest, highest;
    RoundScale scale;
    std::vector<std::int64_t> marks;
  } cases[] = {
      {20, 371, {500, 10, 20, true}, {20, 50, 100, 200, 500}},  // the 259-turn game's scores
      {1, 10112, {20000, 10, 1, true}, {1, 10, 100, 1000, 10000, 20000}},
      {0.4, 3, {5, 10, 1, true}, {1, 2, 5}},                // below 1 taken as 1
      {100, 100, {200, 10, 100, true}, {100, 200}},         // the highest never on the top edge
      {kInfinity, 0, {10, 10, 1, true}, {1, 2, 5, 10}},     // nothing above 0
      {1, kInfinity, {5000000000, 10, 1, true}, {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 5000000000}},
  };
  for (const auto& c : cases) {
    const RoundScale scale = LogScaleAround(c.lowest, c.highest);
    EXPECT_EQ(scale, c.scale) << c.lowest << " to " << c.highest;
    EXPECT_EQ(MarkedValues(scale), c.marks) << c.lowest << " to " << c.highest;
  }
}

// Equal ratios lie equally far apart; values at or below the bottom (0, and
// below 0) lie on it, never off the plot.
TEST(ChartAxes, OnALogarithmicScaleSpaceEqualRatiosEqually) {
  const ChartAxes axes({0, 400, 540, 400}, 540, 1000, FarValues::Held, 0, 1, false, true);
  EXPECT_EQ(axes.Y(1), 400);
  EXPECT_EQ(axes.Y(10) - axes.Y(100), axes.Y(100) - axes.Y(1000));
  EXPECT_NEAR(axes.Y(100), 400 - 400 * 2 / 3.0, 1);
  EXPECT_EQ(axes.Y(1000), 0);
  for (const double low : {0.5, 0.0, -20.0}) EXPECT_EQ(axes.Y(low), 400) << low;
  const std::vector<AxisLabel> labels = ScoreLabels(axes, LogScaleAround(1, 999), DefaultMeasure());
  EXPECT_EQ(labels.back(), (AxisLabel{0, "1,000"}));
}

}  // namespace
