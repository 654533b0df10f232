/*
 * Checks the chart's arithmetic stage by stage, from the typed maximum score through reference
 * slots, grid spacing and plot layout to the strokes a paint leaves on a recording canvas. Painted
 * builds a scene and paints it; GridRows and Polyline then pick strokes out by colour and shape,
 * which works because the grid is black and the tested lines are not. In a client area of 540 by
 * 540, the size used in many cases, the zero line is row 497, the plot starts at column 41 and the
 * maximum score is 456 rows high.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_scene.h"
#include "chart/max_score_text.h"
#include "chart/score_chart.h"
#include "platform/drawing/recording_canvas.h"
#include "tests/support/chart_lines.h"

namespace {

TEST(ReferenceConstants, AreTheExtendedValuesNearestTheirFractions) {
  const struct {
    long double constant;
    long double nearest;  // the division rounds to the nearest extended value
  } cases[] = {{K1, 1.0L / 593}, {K2, 1.0L / 3200}, {K3, 1.0L / 9}};
  // A single long double division rounds once, so exact equality can be asked for. Without the L
  // suffix the fraction would be rounded to double first.
  for (const auto& c : cases) EXPECT_EQ(c.constant, c.nearest);
}

// The memo wraps a number outside the 32-bit range; the command line's
// reading of the same text refuses it (nothing).
TEST(MaxScoreFromText, ReadsTheMemoAsAtolWith32BitWrapping) {
  constexpr std::optional<std::int32_t> kOutside;
  const struct {
    // The literals with \xA0 are split because a hex escape takes in every hex digit after it,
    // here the 5. That byte is not skipped as white space, and it ends a number.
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
    // Wrapping works modulo 2^32: 4294967301 is 2^32 + 5 and gives 5, and 2147483648 is 2^31 and
    // gives INT32_MIN.
    EXPECT_EQ(MaxScoreFromText(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(MaxScoreFromTextInRange(c.text), c.inRange) << '"' << c.text << '"';
  }
}

TEST(FillReferenceSlots, GivesTheExactSlotValues) {
  const struct {
    std::int32_t maxScore;
    int slot;
    // Values are truncated: slot 100 is 4973 at 30000 but 165 at 1000, where a thirtieth is about
    // 165.8. They also wrap at 32 bits: raising the scale from 774654289 by one takes slot 540 to
    // 2147483649, which becomes -2147483647.
    std::int32_t value;
  } cases[] = {
      {30000, 1, 26},          {30000, 2, 53},          {30000, 10, 284},       {30000, 100, 4973},
      {30000, 270, 24306},     {30000, 539, 82883},     {30000, 540, 83165},    {1000, 1, 0},
      {1000, 2, 1},            {1000, 100, 165},        {1000, 540, 2772},      {999, 1, 0},
      {999, 2, 1},             {999, 540, 2769},        {703298, 448, 1388526}, {774654289, 540, 2147483646},
      {774654290, 540, -2147483647},
  };
  for (const auto& c : cases) {
    SeriesSlots series{};
    FillReferenceSlots(series, c.maxScore);
    EXPECT_EQ(series[c.slot], c.value) << "MaxScore " << c.maxScore << ", slot " << c.slot;
  }
}

TEST(FillReferenceSlots, LeavesSlotZeroAndNonPositiveScalesAlone) {
  for (std::int32_t maxScore : {30000, 0, -5}) {
    SeriesSlots series;
    series.fill(7);
    FillReferenceSlots(series, maxScore);
    EXPECT_EQ(series[0], 7);
    // Compares two truth values: slot 540 must keep its 7 at scales 0 and -5, and must have
    // changed at 30000.
    EXPECT_EQ(series[540] == 7, maxScore <= 0) << maxScore;
  }
}

SeriesSlots ReferenceSlots(std::int32_t maxScore) {
  // Starts from zeros, so that slot 0, which the fill skips, has a defined value.
  SeriesSlots series{};
  FillReferenceSlots(series, maxScore);
  return series;
}

// What a paint of the lines draws, in units, in a client area of that size.
RecordingCanvas Painted(std::int32_t maxScore, int width, int height, const std::vector<ChartLine>& lines) {
  RecordingCanvas canvas;
  Figure figure;
  figure.maxScore = maxScore;
  figure.items = {SaveLines{"", lines}};
  const ChartScene scene{PlotLayout(width, height, maxScore), std::make_shared<const Figure>(figure)};
  // At scale 1 a unit is a pixel, so recorded points compare directly with units.
  PaintScene(scene, canvas, ScreenScale(1));
  return canvas;
}

// The rows of the horizontal black lines that run across the whole width.
std::vector<int> GridRows(const RecordingCanvas& canvas, int clientWidth) {
  std::vector<int> rows;
  for (const Stroke& stroke : canvas.Strokes()) {
    // clientWidth must be the width that was painted, or no stroke matches. Rows keep their
    // drawing order, so the tests also check that the grid goes upwards from the zero line.
    if (stroke.color == clBlack && stroke.points.size() == 2 && stroke.points[0].x == 0 &&
        stroke.points[1].x == clientWidth && stroke.points[0].y == stroke.points[1].y) {
      rows.push_back(stroke.points[0].y);
    }
  }
  return rows;
}

TEST(ChartPaint, DrawsCountGridLinesStepPixelsApartFromTheZeroLine) {
  const struct {
    std::int32_t maxScore;
    // maxScore / 1000 truncated toward zero, plus 1: 28500 gives 29, -999 gives 1 and -2000 gives
    // -1.
    std::int32_t count;
    // For a positive scale, 456 * 1000 / maxScore cut to a whole number: 15.2 gives 15 at 30000.
    // At 28500, 7125 and 456000 the exact quotients are 16, 64 and 1, yet 15, 63 and 0 are
    // expected, so integer division would fail here.
    std::int32_t step;
    // With a step of 0 the lines would share one row, and a single one is drawn: 456000 counts 457
    // lines but lists row 497 once.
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
    // The step tells two meanings of an empty list apart: 30000 is filled in as 497, 482 and so on
    // to 47, while -1000 has step 0 and expects no line.
    if (rows.empty() && c.step > 0) {
      for (int k = 0; k < c.count; ++k) rows.push_back(497 - k * c.step);
    }
    EXPECT_EQ(GridRows(Painted(c.maxScore, 540, 540, {}), 540), rows) << c.maxScore;
  }
}

// The truncated step loses a fraction at each line, so the top line can end well below the plot's
// top edge at row 41: 100 steps of 4 reach row 97, where steps of 4.56 would reach 41.
TEST(GridLinesFor, TopRowsOfTheSpecialScales) {
  EXPECT_EQ(497 - 30 * GridLinesFor(30000, 456).Step, 47);
  EXPECT_EQ(497 - 28 * GridLinesFor(28500, 456).Step, 77);
  EXPECT_EQ(497 - 100 * GridLinesFor(100000, 456).Step, 97);
  EXPECT_EQ(GridLinesFor(30000, 516).Step, 17);  // 800 x 600
}

// Paints the series in red and returns its polyline: the MoveTo point, then every LineTo point.
std::vector<Point> Polyline(const SeriesSlots& series, std::int32_t maxScore, int width, int height) {
  std::vector<Point> points;
  for (const Stroke& stroke : Painted(maxScore, width, height, {AverageLine(series, kRed)}).Strokes()) {
    if (stroke.color == kRed) points = stroke.points;
  }
  return points;
}

// The count is limited to the points there are, so a line that is too short fails the comparison
// and is not read past its end.
std::vector<Point> Head(const std::vector<Point>& points, std::size_t n) {
  return {points.begin(), points.begin() + static_cast<std::ptrdiff_t>(std::min(n, points.size()))};
}

std::vector<Point> Tail(const std::vector<Point>& points, std::size_t n) {
  return {points.end() - static_cast<std::ptrdiff_t>(std::min(n, points.size())), points.end()};
}

TEST(ChartPaint, DrawsTheReferenceCurveToThePixel) {
  const struct {
    std::int32_t maxScore;
    int width;
    int height;
    std::vector<Point> head;
    // At 30000 the curve ends on row 38, above the plot's top edge at row 41, because its last
    // average is a little over the maximum score.
    std::vector<Point> tail;
  } cases[] = {
      {30000, 540, 540, {{41, 497}, {41, 496}, {42, 496}, {43, 496}}, {{497, 41}, {498, 40}, {499, 38}}},
      {30000, 800, 600, {{41, 557}, {42, 556}, {43, 556}, {44, 556}, {46, 555}}, {{756, 41}, {757, 40}, {759, 38}}},
      {1000, 540, 540, {{41, 497}, {41, 497}}, {{497, 42}, {498, 40}, {499, 39}}},
      {999, 540, 540, {{41, 497}, {41, 497}}, {{499, 39}}},
  };
  for (const auto& c : cases) {
    const std::vector<Point> points = Polyline(ReferenceSlots(c.maxScore), c.maxScore, c.width, c.height);
    EXPECT_EQ(points.size(), 541u) << c.maxScore;
    EXPECT_EQ(Head(points, c.head.size()), c.head) << c.maxScore << " at " << c.width << 'x' << c.height;
    EXPECT_EQ(Tail(points, c.tail.size()), c.tail) << c.maxScore << " at " << c.width << 'x' << c.height;
    const PlotLayout layout(c.width, c.height, c.maxScore);
    EXPECT_EQ(layout.GraphHeight, c.height - 84);
    EXPECT_EQ(layout.GraphWidth, c.width - 82);
  }
}

// Turns 1..5 of 3000; the zero at turn 20 ends the line: the turns after it are not drawn.
SeriesSlots ShortGame() {
  SeriesSlots series{};
  for (int i = 1; i <= 5; ++i) series[i] = 3000;
  for (int i = 21; i <= 540; ++i) series[i] = 3000;
  return series;
}

// The origin, then turns 1 to 19, each at the average of the turns so far. At turn 6 that is 15000
// / 6 = 2500, or 38 of the 456 rows, hence row 459; the column is 41 + 6 * 458 / 540 = 46.09, cut
// to 46.
const std::vector<Point> kShortGameLine = {
    {41, 497}, {41, 451}, {42, 451}, {43, 451}, {44, 451}, {45, 451}, {46, 459}, {46, 464}, {47, 468}, {48, 471},
    {49, 474}, {50, 476}, {51, 478}, {52, 479}, {52, 480}, {53, 481}, {54, 482}, {55, 483}, {56, 484}, {57, 485},
};

TEST(ChartPaint, AShortGameSinksAsItsZeroTurnsEnterTheAverageAndEndsAtTurn20) {
  EXPECT_EQ(Polyline(ShortGame(), 30000, 540, 540), kShortGameLine);
}

TEST(ChartPaint, DrawsNoSeriesWithoutAPositiveScale) {
  SeriesSlots thousands;
  thousands.fill(1000);
  for (std::int32_t maxScore : {0, -5}) {
    const std::vector<Stroke> strokes = Painted(maxScore, 540, 540, {AverageLine(thousands, kRed)}).Strokes();
    ASSERT_EQ(strokes.size(), 1u) << maxScore;  // the zero line alone
    EXPECT_EQ(strokes[0], (Stroke{clBlack, {{0, 497}, {540, 497}}}));
  }
}

TEST(ChartPaint, ASeriesWithoutZerosRunsToTheRightEdgeAndNegativesGoBelowTheZeroLine) {
  SeriesSlots negative;
  negative.fill(-1000);
  const std::vector<Point> points = Polyline(negative, 30000, 540, 540);
  ASSERT_EQ(points.size(), 541u);
  // No zero turn ends the line, so the last point is turn 540. An average of -1000 is 15.2 rows
  // below the zero line, and 512.2 is cut to 512.
  EXPECT_EQ(points.back(), (Point{499, 512}));
}

// Each line of a paint runs from the origin through its own series' points,
// over the one grid that the paint draws first: here the short game's line
// after the reference curve's, in its own colour.
TEST(ChartPaint, DrawsEachLineFromItsOwnSeriesOverOneGrid) {
  const std::vector<Stroke> strokes =
      Painted(30000, 540, 540, {AverageLine(ReferenceSlots(30000), kTeal), AverageLine(ShortGame(), kRed)}).Strokes();
  ASSERT_EQ(strokes.size(), 33u);  // 31 grid lines, then the two lines
  EXPECT_EQ(strokes[30], (Stroke{clBlack, {{0, 47}, {540, 47}}}));
  EXPECT_EQ(strokes[31].color, kTeal);
  EXPECT_EQ(Head(strokes[31].points, 4), (std::vector<Point>{{41, 497}, {41, 496}, {42, 496}, {43, 496}}));
  EXPECT_EQ(Tail(strokes[31].points, 3), (std::vector<Point>{{497, 41}, {498, 40}, {499, 38}}));
  EXPECT_EQ(strokes[32], (Stroke{kRed, kShortGameLine}));
}

TEST(ChartPaint, DrawsTheGridThenEachPlayersLineInItsColour) {
  SeriesSlots first;
  // Equal scores keep the average at the same value on every turn, so the last point is easy to
  // work out.
  first.fill(400);
  SeriesSlots second;
  second.fill(800);
  const RecordingCanvas canvas = Painted(1000, 540, 540, {AverageLine(first, kRed), AverageLine(second, kTeal)});
  const std::vector<Stroke> strokes = canvas.Strokes();
  ASSERT_EQ(strokes.size(), 4u);  // two grid lines, two players
  EXPECT_EQ(GridRows(canvas, 540), (std::vector<int>{497, 41}));
  EXPECT_EQ(strokes[2].color, kRed);
  EXPECT_EQ(strokes[2].points.back(), (Point{499, 314}));  // 497 - 456 * 0.4, truncated
  EXPECT_EQ(strokes[3].color, kTeal);
  EXPECT_EQ(strokes[3].points.back(), (Point{499, 132}));  // 497 - 456 * 0.8

  EXPECT_EQ(Painted(1000, 540, 540, {}).Strokes().size(), 2u);  // the grid alone
}

// Turn 0 on the plot area's left edge and turn 540 on its right, score 0 on
// the zero line and MaxScore on the top edge; in whole units as the chart
// truncates, and exactly for finer screens.
TEST(PlotLayout, PlacesTurnsAndScores) {
  const struct {
    int width;
    int height;
    int turn;
    double average;
    Point units;
    long double exactX;
    long double exactY;
  } cases[] = {
      {540, 540, 540, 30000, {499, 41}, 499, 41},
      {540, 540, 270, 15000, {270, 269}, 270, 269},
      {540, 540, 1, 20, {41, 496}, 41 + 458.0L / 540, 497 - 0.304L},
      {800, 600, 540, 30000, {759, 41}, 759, 41},
      {800, 600, 100, -3000, {173, 608}, 41 + 71800.0L / 540, 557 + 51.6L},
  };
  for (const auto& c : cases) {
    const PlotLayout layout(c.width, c.height, 30000);
    const ChartPoint point = layout.Axes().PointOf({c.turn, c.average});
    // Whole units drop the fraction of the exact place: turn 1 with average 20 lies at about 41.85
    // and 496.70, which gives {41, 496}.
    EXPECT_EQ(point.units, c.units) << c.turn << " at " << c.width << "x" << c.height;
    EXPECT_NEAR(static_cast<double>(point.exactX), static_cast<double>(c.exactX), 1e-9) << c.turn;
    EXPECT_NEAR(static_cast<double>(point.exactY), static_cast<double>(c.exactY), 1e-9) << c.turn;
  }
  const PlotLayout layout(540, 540, 30000);
  // The area is 458 rows high, two more than GraphHeight, so its bottom edge at 499 lies below the
  // zero line at 497.
  EXPECT_EQ(layout.PlotArea(), (Rect{41, 41, 458, 458}));
  EXPECT_EQ(layout.Axes().PointOf({0, 0}).units, (Point{41, 497}));
}

}  // namespace
