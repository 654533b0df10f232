#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/max_score_text.h"
#include "chart/players_chart.h"
#include "chart/score_chart.h"
#include "platform/drawing/recording_canvas.h"

namespace {

constexpr Color kRed{255, 0, 0};

TEST(ReferenceConstants, AreTheExtendedValuesNearestTheirFractions) {
  const struct {
    long double constant;
    long double nearest;  // the division rounds to the nearest extended value
  } cases[] = {{K1, 1.0L / 593}, {K2, 1.0L / 3200}, {K3, 1.0L / 9}};
  for (const auto& c : cases) EXPECT_EQ(c.constant, c.nearest);
}

// The memo wraps a number outside the 32-bit range; the command line's
// reading of the same text refuses it (nothing).
TEST(MaxScoreFromText, ReadsTheMemoAsAtolWith32BitWrapping) {
  constexpr std::optional<std::int32_t> kOutside;
  const struct {
    std::string text;
    std::int32_t value;
    std::optional<std::int32_t> inRange;
  } cases[] = {
      {"30000", 30000, 30000},
      {"12abc", 12, 12},
      {"", 0, 0},
      {"-", 0, 0},
      {"+-5", 0, 0},
      {"--5", 0, 0},
      {"-5", -5, -5},
      {"+7", 7, 7},
      {" \t\n\v\f\r42", 42, 42},
      {"12\r\n500", 12, 12},
      {"\r\n500", 500, 500},
      {"2147483647", 2147483647, 2147483647},
      {"2147483648", INT32_MIN, kOutside},
      {"4294967301", 5, kOutside},
      {"4294997296", 30000, kOutside},
      {"-2147483648", INT32_MIN, INT32_MIN},
      {"-2147483649", INT32_MAX, kOutside},
      {"-4294967297", -1, kOutside},
      {"000000000000000000000000012", 12, 12},
      {"99999999999999999999999999", -469762049, kOutside},
      {"\xA0" "5", 0, 0},
      {"5\xA0" "5", 5, 5},
      {"abc", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MaxScoreFromText(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(MaxScoreFromTextInRange(c.text), c.inRange) << '"' << c.text << '"';
  }
}

TEST(FillReferenceCurve, GivesTheExactSlotValues) {
  const struct {
    std::int32_t maxScore;
    int slot;
    std::int32_t value;
  } cases[] = {
      {30000, 1, 26},          {30000, 2, 53},          {30000, 10, 284},       {30000, 100, 4973},
      {30000, 270, 24306},     {30000, 539, 82883},     {30000, 540, 83165},    {1000, 1, 0},
      {1000, 2, 1},            {1000, 100, 165},        {1000, 540, 2772},      {999, 1, 0},
      {999, 2, 1},             {999, 540, 2769},        {703298, 448, 1388526}, {774654289, 540, 2147483646},
      {774654290, 540, -2147483647},
  };
  for (const auto& c : cases) {
    ChartState chart;
    chart.MaxScore = c.maxScore;
    FillReferenceCurve(chart);
    EXPECT_EQ(chart.ScoreSeries[c.slot], c.value) << "MaxScore " << c.maxScore << ", slot " << c.slot;
  }
}

TEST(FillReferenceCurve, LeavesSlotZeroAndNonPositiveScalesAlone) {
  for (std::int32_t maxScore : {30000, 0, -5}) {
    ChartState chart;
    chart.ScoreSeries.fill(7);
    chart.MaxScore = maxScore;
    FillReferenceCurve(chart);
    EXPECT_EQ(chart.ScoreSeries[0], 7);
    EXPECT_EQ(chart.ScoreSeries[540] == 7, maxScore <= 0) << maxScore;
  }
}

// The rows of the horizontal black lines that run across the whole width.
std::vector<int> GridRows(const RecordingCanvas& canvas, int clientWidth) {
  std::vector<int> rows;
  for (const Stroke& stroke : canvas.Strokes()) {
    if (stroke.color == clBlack && stroke.points.size() == 2 && stroke.points[0].x == 0 &&
        stroke.points[1].x == clientWidth && stroke.points[0].y == stroke.points[1].y) {
      rows.push_back(stroke.points[0].y);
    }
  }
  return rows;
}

TEST(DrawGrid, DrawsCountLinesStepPixelsApartFromTheZeroLine) {
  const struct {
    std::int32_t maxScore;
    std::int32_t count;
    std::int32_t step;
    std::vector<int> rows;  // empty with a count above 0: every row from 497 at that step
  } cases[] = {
      {30000, 31, 15, {}},
      {1000, 2, 456, {497, 41}},
      {2000, 3, 228, {497, 269, 41}},
      {28500, 29, 15, {}},
      {7125, 8, 63, {497, 434, 371, 308, 245, 182, 119, 56}},
      {100000, 101, 4, {}},
      {456000, 457, 0, {497}},
      {2147483647, 2147484, 0, {497}},
      {0, 1, 0, {497}},
      {-5, 1, 0, {497}},
      {-999, 1, 0, {497}},
      {-1000, 0, 0, {}},
      {-2000, -1, 0, {}},
  };
  for (const auto& c : cases) {
    const GridLines grid = GridLinesFor(c.maxScore, 456);
    EXPECT_EQ(grid.Count, c.count) << c.maxScore;
    EXPECT_EQ(grid.Step, c.step) << c.maxScore;

    std::vector<int> rows = c.rows;
    if (rows.empty() && c.step > 0) {
      for (int k = 0; k < c.count; ++k) rows.push_back(497 - k * c.step);
    }
    ChartState chart;
    chart.MaxScore = c.maxScore;
    chart.GraphHeight = 456;
    RecordingCanvas canvas;
    DrawGrid(chart, canvas, 540);
    EXPECT_EQ(GridRows(canvas, 540), rows) << c.maxScore;
  }
}

TEST(DrawGrid, TopRowsOfTheSpecialScales) {
  EXPECT_EQ(497 - 30 * GridLinesFor(30000, 456).Step, 47);
  EXPECT_EQ(497 - 28 * GridLinesFor(28500, 456).Step, 77);
  EXPECT_EQ(497 - 100 * GridLinesFor(100000, 456).Step, 97);
  EXPECT_EQ(GridLinesFor(30000, 516).Step, 17);  // 800 x 600
}

// Paints the series in red and returns its polyline: the MoveTo point, then every LineTo point.
std::vector<Point> Polyline(ChartState& chart, int width, int height) {
  RecordingCanvas canvas;
  FormPaint(chart, canvas, width, height, kRed);
  std::vector<Point> points;
  for (const Stroke& stroke : canvas.Strokes()) {
    if (stroke.color == kRed) points = stroke.points;
  }
  return points;
}

std::vector<Point> Head(const std::vector<Point>& points, std::size_t n) {
  return {points.begin(), points.begin() + static_cast<std::ptrdiff_t>(std::min(n, points.size()))};
}

std::vector<Point> Tail(const std::vector<Point>& points, std::size_t n) {
  return {points.end() - static_cast<std::ptrdiff_t>(std::min(n, points.size())), points.end()};
}

TEST(FormPaint, DrawsTheReferenceCurveToThePixel) {
  const struct {
    std::int32_t maxScore;
    int width;
    int height;
    std::vector<Point> head;
    std::vector<Point> tail;
  } cases[] = {
      {30000, 540, 540, {{41, 497}, {41, 496}, {42, 496}, {43, 496}}, {{497, 41}, {498, 40}, {499, 38}}},
      {30000, 800, 600, {{41, 557}, {42, 556}, {43, 556}, {44, 556}, {46, 555}}, {{756, 41}, {757, 40}, {759, 38}}},
      {1000, 540, 540, {{41, 497}, {41, 497}}, {{497, 42}, {498, 40}, {499, 39}}},
      {999, 540, 540, {{41, 497}, {41, 497}}, {{499, 39}}},
  };
  for (const auto& c : cases) {
    ChartState chart;
    chart.MaxScore = c.maxScore;
    FillReferenceCurve(chart);
    const std::vector<Point> points = Polyline(chart, c.width, c.height);
    EXPECT_EQ(points.size(), 541u) << c.maxScore;
    EXPECT_EQ(Head(points, c.head.size()), c.head) << c.maxScore << " at " << c.width << 'x' << c.height;
    EXPECT_EQ(Tail(points, c.tail.size()), c.tail) << c.maxScore << " at " << c.width << 'x' << c.height;
    EXPECT_EQ(chart.GraphHeight, c.height - 84);
    EXPECT_EQ(chart.GraphWidth, c.width - 82);
  }
}

TEST(FormPaint, AShortGameSinksAsItsZeroTurnsEnterTheAverageAndEndsAtTurn20) {
  ChartState chart;
  chart.MaxScore = 30000;
  for (int i = 1; i <= 5; ++i) chart.ScoreSeries[i] = 3000;
  // The zero at turn 20 ends the line: the turns after it are not drawn.
  for (int i = 21; i <= 540; ++i) chart.ScoreSeries[i] = 3000;
  const std::vector<Point> expected = {
      {41, 497}, {41, 451}, {42, 451}, {43, 451}, {44, 451}, {45, 451}, {46, 459}, {46, 464}, {47, 468}, {48, 471},
      {49, 474}, {50, 476}, {51, 478}, {52, 479}, {52, 480}, {53, 481}, {54, 482}, {55, 483}, {56, 484}, {57, 485},
  };
  EXPECT_EQ(Polyline(chart, 540, 540), expected);
}

TEST(FormPaint, DrawsNoSeriesWithoutAPositiveScale) {
  for (std::int32_t maxScore : {0, -5}) {
    ChartState chart;
    chart.ScoreSeries.fill(1000);
    chart.MaxScore = maxScore;
    RecordingCanvas canvas;
    FormPaint(chart, canvas, 540, 540, kRed);
    const std::vector<Stroke> strokes = canvas.Strokes();
    ASSERT_EQ(strokes.size(), 1u) << maxScore;  // the zero line alone
    EXPECT_EQ(strokes[0], (Stroke{clBlack, {{0, 497}, {540, 497}}}));
  }
}

TEST(FormPaint, ASeriesWithoutZerosRunsToTheRightEdgeAndNegativesGoBelowTheZeroLine) {
  ChartState chart;
  chart.MaxScore = 30000;
  chart.ScoreSeries.fill(-1000);
  const std::vector<Point> points = Polyline(chart, 540, 540);
  ASSERT_EQ(points.size(), 541u);
  EXPECT_EQ(points.back(), (Point{499, 512}));
}

TEST(DrawSeriesLine, DrawsAnySeriesInAnyColourAsFormPaintDrawsTheScoreSeries) {
  constexpr Color kTeal{0x44, 0xAA, 0x99};
  SeriesSlots shortGame{};
  for (int i = 1; i <= 5; ++i) shortGame[i] = 3000;
  SeriesSlots negative;
  negative.fill(-1000);
  ChartState reference;
  reference.MaxScore = 30000;
  FillReferenceCurve(reference);
  const struct {
    std::string name;
    SeriesSlots series;
    std::int32_t maxScore;
    int width;
    int height;
  } cases[] = {
      {"reference curve", reference.ScoreSeries, 30000, 540, 540},
      {"reference curve, larger window", reference.ScoreSeries, 30000, 800, 600},
      {"short game", shortGame, 30000, 540, 540},
      {"negative", negative, 1000, 540, 540},
      {"no positive scale", shortGame, 0, 540, 540},
  };
  for (const auto& c : cases) {
    ChartState painted;
    painted.MaxScore = c.maxScore;
    painted.ScoreSeries = c.series;
    RecordingCanvas expected;
    FormPaint(painted, expected, c.width, c.height, kTeal);

    ChartState other;
    other.MaxScore = c.maxScore;
    other.ScoreSeries = reference.ScoreSeries;  // not drawn
    RecordingCanvas canvas;
    PaintGrid(other, canvas, c.width, c.height);
    DrawSeriesLine(other, c.series, canvas, kTeal);
    EXPECT_EQ(canvas.Items(), expected.Items()) << c.name;
    EXPECT_EQ(other.GraphHeight, c.height - 84) << c.name;
    EXPECT_EQ(other.GraphWidth, c.width - 82) << c.name;
  }
}

TEST(PaintPlayers, DrawsTheGridThenEachPlayersLineInItsColour) {
  constexpr Color kTeal{0x44, 0xAA, 0x99};
  ChartState chart;
  chart.MaxScore = 1000;
  FillReferenceCurve(chart);  // not drawn
  std::vector<PlayerSeries> players(2);
  players[0].Slots.fill(400);
  players[1].Slots.fill(800);
  const Color colors[] = {kRed, kTeal};
  RecordingCanvas canvas;
  PaintPlayers(chart, canvas, 540, 540, players, colors);
  const std::vector<Stroke> strokes = canvas.Strokes();
  ASSERT_EQ(strokes.size(), 4u);  // two grid lines, two players
  EXPECT_EQ(GridRows(canvas, 540), (std::vector<int>{497, 41}));
  EXPECT_EQ(strokes[2].color, kRed);
  EXPECT_EQ(strokes[2].points.back(), (Point{499, 314}));  // 497 - 456 * 0.4, truncated
  EXPECT_EQ(strokes[3].color, kTeal);
  EXPECT_EQ(strokes[3].points.back(), (Point{499, 132}));  // 497 - 456 * 0.8

  RecordingCanvas none;
  PaintPlayers(chart, none, 540, 540, {}, {});
  EXPECT_EQ(none.Strokes().size(), 2u);  // the grid alone
}

}  // namespace
