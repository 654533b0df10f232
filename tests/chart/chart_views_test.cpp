// The views other than the chart's own: their scales, the clear look (a
// light grid under lines two units wide, a mark where a line ends early),
// the axis title, the zoom and the hint at lines too low to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/compose.h"
#include "chart/low_lines_hint.h"
#include "platform/drawing/recording_canvas.h"
#include "tests/support/chart_lines.h"
#include "tests/support/expected_picture.h"  // SeriesOf

namespace {

int SixUnitsAChar(std::string_view text) { return 6 * static_cast<int>(text.size()); }

// A line of `value` at turns 0 to last.
PlottedLine Level(double value, int last) {
  PlottedLine points;
  for (int turn = 0; turn <= last; ++turn) points.push_back({turn, value});
  return points;
}

ChartRequest TwoCivilisations(const Measure& measure, RecordedValue value) {
  ChartRequest request;
  request.measure = &measure;
  request.value = value;
  request.fitToGame = true;
  request.legend = LegendOf::Lines;
  request.saves = {{"game.SAV",
                    {{Level(300, 20), kRed, "English"},
                     {Level(150, 12), kTeal, "Koreans", LineDash::Dashed, 12}}}};
  return request;
}

std::vector<Stroke> StrokesIn(const RecordingCanvas& canvas, Color color) {
  std::vector<Stroke> strokes;
  for (const Stroke& stroke : canvas.Strokes()) {
    if (stroke.color == color) strokes.push_back(stroke);
  }
  return strokes;
}

TEST(ChartsOwnPicture, IsTheScoresRunningAverageUnfittedOrNothingToPlot) {
  ChartRequest request;
  EXPECT_TRUE(ChartsOwnPicture(request));
  request.saves = {{"game.SAV", {{Level(10, 5), kRed}}}};
  EXPECT_TRUE(ChartsOwnPicture(request));
  const struct {
    const char* name;
    void (*change)(ChartRequest&);
  } views[] = {
      {"culture", [](ChartRequest& r) { r.value = RecordedValue::Culture; }},
      {"turn by turn", [](ChartRequest& r) { r.measure = MeasureOfKey("turn"); }},
      {"fitted", [](ChartRequest& r) { r.fitToGame = true; }},
      {"zoomed", [](ChartRequest& r) { r.turns = TurnRange{2, 4}; }},
  };
  for (const auto& view : views) {
    ChartRequest changed = request;
    view.change(changed);
    EXPECT_FALSE(ChartsOwnPicture(changed)) << view.name;
    changed.saves.clear();
    EXPECT_TRUE(ChartsOwnPicture(changed)) << view.name << ", nothing drawn";
  }
}

TEST(ComposeChart, AnotherViewIsTitledAndItsLegendSaysWhereALineEnds) {
  const ChartScene scene =
      ComposeChart(TwoCivilisations(*MeasureOfKey("turn"), RecordedValue::Culture), SixUnitsAChar);
  EXPECT_EQ(scene.text.title, "Culture, turn by turn");
  ASSERT_EQ(scene.text.legend.size(), 2u);
  EXPECT_EQ(scene.text.legend[0], (LegendEntry{kRed, "English"}));
  EXPECT_EQ(scene.text.legend[1], (LegendEntry{kTeal, "Koreans (last record at turn 12)", LineDash::Dashed}));
  // Fitted: turns 0 to 20, values 0 to 300.
  const ChartPaint& paint = std::get<ChartPaint>(scene.items.front());
  EXPECT_EQ(paint.look, PaintLook::Clear);
  EXPECT_EQ(paint.fit->turns.top, 20);
  EXPECT_EQ(paint.fit->scores.top, 300);
  EXPECT_TRUE(ComposeChart(ChartRequest{}, SixUnitsAChar).text.title.empty());
}

TEST(PaintScene, TheClearLookPutsALightGridUnderTwoUnitLinesAndMarksAnEarlyEnd) {
  const ChartScene scene =
      ComposeChart(TwoCivilisations(*MeasureOfKey("turn"), RecordedValue::Score), SixUnitsAChar);
  RecordingCanvas canvas;
  PaintScene(scene, canvas, ScreenScale(1));
  EXPECT_TRUE(StrokesIn(canvas, clBlack).empty());
  EXPECT_FALSE(StrokesIn(canvas, kLightGrid).empty());
  // Two units wide: the polyline drawn at four offsets.
  const std::vector<Stroke> english = StrokesIn(canvas, kRed);
  ASSERT_EQ(english.size(), 4u);
  EXPECT_EQ(english[1].points.front().x, english[0].points.front().x + 1);
  const std::vector<Stroke> koreans = StrokesIn(canvas, kTeal);
  ASSERT_EQ(koreans.size(), 4u);
  EXPECT_EQ(koreans[0].dash, (DashPattern{8, 4}));
  // A 6 x 6 square centred on the Koreans' last point, at turn 12.
  const Point last = koreans[0].points.back();
  const auto mark = std::ranges::find_if(canvas.Items(), [&](const CanvasItem& item) {
    const Fill* fill = std::get_if<Fill>(&item);
    return fill && fill->color == kTeal;
  });
  ASSERT_NE(mark, canvas.Items().end());
  EXPECT_EQ(std::get<Fill>(*mark).rect, (Rect{last.x - 3, last.y - 3, 6, 6}));
  EXPECT_EQ(std::ranges::count_if(canvas.Items(),
                                  [](const CanvasItem& item) {
                                    const Fill* fill = std::get_if<Fill>(&item);
                                    return fill && fill->color == kRed;
                                  }),
            0);
}

TEST(ComposeChart, AZoomShowsItsTurnsWithTheLinesFittedToThem) {
  ChartRequest request = TwoCivilisations(*MeasureOfKey("turn"), RecordedValue::Score);
  request.fitToGame = false;
  request.saves.front().lines[0].points.push_back({21, 900});
  request.turns = TurnRange{5, 15};
  const ChartScene scene = ComposeChart(request, SixUnitsAChar);
  const ChartPaint& paint = std::get<ChartPaint>(scene.items.front());
  EXPECT_EQ(paint.fit->firstTurn, 5);
  EXPECT_EQ(paint.fit->turns.top, 15);
  EXPECT_EQ(paint.fit->scores.top, 300);  // turn 21's 900 lies outside
  std::vector<std::string> turns;
  for (const AxisLabel& label : scene.text.turns) turns.push_back(label.text);
  EXPECT_EQ(turns, (std::vector<std::string>{"5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}));
  EXPECT_EQ(scene.text.turns.front().at, scene.layout.PlotArea().left);
  RecordingCanvas canvas;
  PaintScene(scene, canvas, ScreenScale(1));
  const std::vector<Stroke> english = StrokesIn(canvas, kRed);
  ASSERT_FALSE(english.empty());
  EXPECT_EQ(english[0].points.size(), 11u);  // turns 5 to 15
}

TEST(ComposeChart, AShareUnfittedRunsFromZeroToAHundred) {
  ChartRequest request = TwoCivilisations(*MeasureOfKey("share"), RecordedValue::Score);
  request.fitToGame = false;
  const ChartScene scene = ComposeChart(request, SixUnitsAChar);
  const ChartPaint& paint = std::get<ChartPaint>(scene.items.front());
  EXPECT_EQ(paint.fit->scores.top, 100);
  EXPECT_EQ(paint.fit->turns.top, 540);
  EXPECT_EQ(scene.text.scores.back().text, "100%");
  EXPECT_EQ(scene.text.title, "Share of all scores, %");
}

TEST(LowLinesHint, SaysOnceWhereADrawnSavesLinesStayBelowFivePercent) {
  ChartRequest request;
  request.saves = {{"game.SAV", {AverageLine(SeriesOf({0, 371, 371}), kRed)}}};
  const auto hint = [](const ChartRequest& r) { return LowLinesHint(r, ComposeChart(r, SixUnitsAChar)); };
  EXPECT_EQ(hint(request), "Scores here reach 371: View \u203A Fit to Game (Ctrl+F) fits the chart to them.");
  request.maxScore = 7420;  // 371 is 5 % of it
  EXPECT_EQ(hint(request), "");
  request.maxScore = 7421;
  request.value = RecordedValue::Culture;
  request.measure = MeasureOfKey("turn");
  request.saves = {{"game.SAV", {{Level(371, 3), kRed}}}};
  EXPECT_EQ(hint(request), "Culture here reaches 371: View \u203A Fit to Game (Ctrl+F) fits the chart to them.");
  request.fitToGame = true;
  EXPECT_EQ(hint(request), "");
  request.fitToGame = false;
  request.saves.front().path.clear();  // the reference curve's paint names no save
  EXPECT_EQ(hint(request), "");
}

}  // namespace

namespace {

// Where the fitted view puts things, with 32 players reaching 1,000,000:
// the plot ends above the band that holds the legend, the swatches lie in
// the band right of the left margin, the left margin holds the widest
// label ("1,000,000") whole, and each score label is centred on its grid
// line.
TEST(ComposeChart, TheFittedViewPlacesItsLabelsAndLegendAroundThePlot) {
  ChartRequest request;
  request.fitToGame = true;
  request.legend = LegendOf::Lines;
  SaveLines save{"many.SAV", {}};
  for (int k = 0; k < 32; ++k) save.lines.push_back({Level(31250.0 * (k + 1), 100), kRed, "Civilisation"});
  request.saves = {save};
  const ChartScene scene = ComposeChart(request, SixUnitsAChar);
  const Rect plot = scene.layout.PlotArea();
  const int plotBottom = plot.top + plot.height;
  ASSERT_EQ(scene.text.places.size(), 32u);
  EXPECT_EQ(scene.text.scores.back().text, "1,000,000");
  EXPECT_GE(scene.layout.LeftMargin, 6 * 9 + kLabelGap);  // "1,000,000" whole
  for (const LegendPlace& place : scene.text.places) {
    EXPECT_GT(place.swatch.top, plotBottom + 13);  // below the plot's frame and the turn labels
    EXPECT_GE(place.swatch.left, scene.layout.LeftMargin);
    EXPECT_LE(place.nameBox.top + place.nameBox.height, 540);
  }
  const MarginPicture picture = PlaceMarginText(scene.text, scene.layout, SixUnitsAChar);
  std::size_t scores = 0;
  for (const MarginItem& item : picture.items) {
    const PlacedText* text = std::get_if<PlacedText>(&item);
    if (text == nullptr || text->align != TextAlign::Right) continue;
    const AxisLabel& label = scene.text.scores[scores++];
    EXPECT_EQ(text->box.top + text->box.height / 2, label.at) << label.text;  // centred on its line
    EXPECT_EQ(text->box.left + text->box.width, plot.left - kLabelGap) << label.text;
  }
  EXPECT_EQ(scores, scene.text.scores.size());
}

}  // namespace
