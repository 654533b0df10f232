// The views other than the chart's own: the figure derived from the view
// and what is drawn (its look, scales, title, legend and colours), the
// clear look's painting (a light grid under lines two units wide, a mark
// where a line ends early), the zoom, and the hint at lines too low to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chart/chart_export.h"
#include "chart/civilization_colours.h"
#include "chart/figure.h"
#include "chart/lay_out.h"
#include "chart/low_lines_hint.h"
#include "platform/drawing/image.h"
#include "platform/drawing/raster_canvas.h"
#include "platform/drawing/recording_canvas.h"
#include "tests/support/chart_lines.h"
#include "tests/support/loaded_saves.h"

namespace {

int SixUnitsAChar(std::string_view text) { return 6 * static_cast<int>(text.size()); }
const TextMetrics kSixUnits{SixUnitsAChar, 13};

// A line of `value` at turns 0 to last.
PlottedLine Level(double value, int last) {
  PlottedLine points;
  for (int turn = 0; turn <= last; ++turn) points.push_back({turn, value});
  return points;
}

// The English at 300 for turns 0 to 20, the Koreans at 150 until turn 12.
std::shared_ptr<const LoadedSave> TwoCivilisations() {
  return SaveOf("game.SAV", {{1, "English", Steady(300, 21)}, {2, "Koreans", Steady(150, 13)}});
}

ChartView ViewOf(const char* measure, RecordedValue value = RecordedValue::Score) {
  ChartView view;
  view.measure = MeasureOfKey(measure);
  view.value = value;
  return view;
}

Drawn DrawnOf(std::vector<DrawnSave> saves) { return {std::move(saves)}; }

std::vector<Stroke> StrokesIn(const RecordingCanvas& canvas, Color color) {
  std::vector<Stroke> strokes;
  for (const Stroke& stroke : canvas.Strokes()) {
    if (stroke.color == color) strokes.push_back(stroke);
  }
  return strokes;
}

std::vector<std::string> Texts(const std::vector<AxisLabel>& labels) {
  std::vector<std::string> texts;
  for (const AxisLabel& label : labels) texts.push_back(label.text);
  return texts;
}

ChartScene Laid(const Figure& figure) { return LayOut(std::make_shared<const Figure>(figure), 540, 540, kSixUnits); }

TEST(DeriveFigure, IsTheChartsOwnPictureInItsOwnViewOrWithNothingToPlot) {
  const Drawn save = DrawnOf({{TwoCivilisations(), kRed}});
  EXPECT_EQ(DeriveFigure(ChartView{}, save).look, PaintLook::ChartsOwn);
  EXPECT_EQ(DeriveFigure(ChartView{}, Drawn{}).look, PaintLook::ChartsOwn);
  const struct {
    const char* name;
    void (*change)(ChartView&);
  } views[] = {
      {"culture", [](ChartView& v) { v.value = RecordedValue::Culture; }},
      {"turn by turn", [](ChartView& v) { v.measure = MeasureOfKey("turn"); }},
      {"fitted", [](ChartView& v) { v.fit = true; }},
      {"zoomed", [](ChartView& v) { v.zoom = TurnRange{2, 4}; }},
  };
  for (const auto& view : views) {
    ChartView changed;
    view.change(changed);
    EXPECT_EQ(DeriveFigure(changed, save).look, PaintLook::Clear) << view.name;
    EXPECT_EQ(DeriveFigure(changed, DrawnOf({{nullptr, clBlack}})).look, PaintLook::ChartsOwn)
        << view.name << ", the reference curve alone";
  }
}

TEST(DeriveFigure, AnotherViewIsTitledAndItsLegendSaysWhereALineEnds) {
  ChartView view = ViewOf("turn", RecordedValue::Culture);
  view.fit = true;
  view.allPlayers = true;
  const auto save = SaveOf("game.SAV", {{1, "English", Steady(300, 21), 0, Steady(300, 21)},
                                        {2, "Koreans", Steady(150, 13), 0, Steady(150, 13)}});
  const Figure figure = DeriveFigure(view, DrawnOf({{save, kRed}}));
  EXPECT_EQ(figure.title, "Culture, turn by turn");
  ASSERT_EQ(figure.legend.size(), 2u);
  EXPECT_EQ(figure.legend[0].caption, "English");
  EXPECT_EQ(figure.legend[0].color, kRed);  // the player in entry 0 takes the colour picked
  EXPECT_EQ(figure.legend[1].caption, "Koreans (last record at turn 12)");
  // Fitted: turns 0 to 20, the values to a round step above 300, so that
  // no line lies on the plot's top edge.
  ASSERT_TRUE(figure.scales);
  EXPECT_EQ(figure.scales->turns.top, 20);
  EXPECT_EQ(figure.scales->scores, (RoundScale{350, 50, 0}));
  EXPECT_TRUE(DeriveFigure(ChartView{}, Drawn{}).title.empty());
}

TEST(PaintScene, TheClearLookPutsALightGridUnderTwoUnitLinesAndMarksAnEarlyEnd) {
  Figure figure;
  figure.look = PaintLook::Clear;
  figure.scales = FittedScales{{20, 2}, {300, 50}};
  figure.items = {SaveLines{"game.SAV",
                            {{Level(300, 20), kRed, "English"},
                             {Level(150, 12), kTeal, "Koreans", LineDash::Dashed, 12}}},
                  PlotFrame{}};
  RecordingCanvas canvas;
  PaintScene(Laid(figure), canvas, ScreenScale(1));
  EXPECT_TRUE(StrokesIn(canvas, clBlack).empty());
  EXPECT_FALSE(StrokesIn(canvas, kLightGrid).empty());
  // Two units wide: one polyline each.
  const std::vector<Stroke> english = StrokesIn(canvas, kRed);
  ASSERT_EQ(english.size(), 1u);
  EXPECT_EQ(english[0].width, 2);
  const std::vector<Stroke> koreans = StrokesIn(canvas, kTeal);
  ASSERT_EQ(koreans.size(), 1u);
  EXPECT_EQ(koreans[0].width, 2);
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

TEST(DeriveFigure, AZoomShowsItsTurnsWithTheLinesFittedToThem) {
  ChartView view = ViewOf("turn");
  view.zoom = TurnRange{5, 15};
  std::vector<std::int32_t> english = Steady(300, 21);
  english.push_back(900);  // turn 21, outside the zoom
  const Figure figure = DeriveFigure(view, DrawnOf({{SaveOf("game.SAV", {{1, "English", english}}), kRed}}));
  ASSERT_TRUE(figure.scales);
  EXPECT_EQ(figure.scales->firstTurn, 5);
  EXPECT_EQ(figure.scales->turns.top, 15);
  EXPECT_EQ(figure.scales->scores.top, 350);  // turn 21's 900 lies outside
  const ChartScene scene = Laid(figure);
  EXPECT_EQ(Texts(scene.text.turns),
            (std::vector<std::string>{"5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}));
  EXPECT_EQ(scene.text.turns.front().at, scene.layout.PlotArea().left);
  RecordingCanvas canvas;
  PaintScene(scene, canvas, ScreenScale(1));
  const std::vector<Stroke> lines = StrokesIn(canvas, kRed);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].points.size(), 11u);  // turns 5 to 15
}

// The smallest rectangle holding every pixel of the picture drawn in
// neither the window's colour nor the grid's.
Rect InkedPixels(const Image& picture) {
  int left = picture.Width(), top = picture.Height(), right = -1, bottom = -1;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.PixelAt(x, y) == clWindow || picture.PixelAt(x, y) == kLightGrid) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  return {left, top, right + 1 - left, bottom + 1 - top};
}

ChartView TurnByTurn(std::optional<TurnRange> zoom, std::int32_t maxScore = kStartMaxScore) {
  ChartView view = ViewOf("turn");
  view.allPlayers = true;
  view.zoom = zoom;
  view.maxScore = maxScore;
  return view;
}

// Lines two units wide, and the squares where they end, stay inside the
// plot area's pixels at every ratio, though a zoom's last turn lies on the
// plot's right edge and values rise past the top of an unfitted scale: no
// band has to hide them. A line still runs from the plot's left edge and,
// in a zoom, up to its frame on the right.
TEST(PaintScene, TheClearLookDrawsLinesInsideThePlotAreaAtEveryRatio) {
  std::vector<std::int32_t> rising;
  for (int turn = 0; turn <= 20; ++turn) rising.push_back(15 * turn);
  const struct {
    const char* name;
    ChartView view;
    std::shared_ptr<const LoadedSave> save;
    bool reachesTheRightEdge;
  } cases[] = {
      {"a zoom", TurnByTurn(TurnRange{5, 15}), TwoCivilisations(), true},
      {"a zoom ending where a line's records end", TurnByTurn(TurnRange{5, 12}), TwoCivilisations(), true},
      {"values above an unfitted scale", TurnByTurn(std::nullopt, 100), SaveOf("rising.SAV", {{1, "English", rising}}),
       false},
  };
  for (const double ratio : {1.0, 1.5, 2.0}) {
    const ScreenScale scale(ratio);
    for (const auto& c : cases) {
      const Figure figure = DeriveFigure(c.view, DrawnOf({{c.save, kRed}}));
      const ChartScene scene = Laid(figure);
      Image picture(scale.PixelsIn(540), scale.PixelsIn(540), clWindow);
      RasterCanvas canvas(picture);
      PaintItem(scene, figure.items.front(), canvas, scale);  // the lines, without the frame or the bands
      const Rect plot = scene.layout.PlotAreaOn(scale);
      const Rect inked = InkedPixels(picture);
      const std::string context = std::string(c.name) + " at " + std::to_string(ratio);
      EXPECT_EQ(inked.left, plot.left) << context;
      EXPECT_GE(inked.top, plot.top) << context;
      EXPECT_LE(inked.left + inked.width, plot.left + plot.width) << context;
      EXPECT_LE(inked.top + inked.height, plot.top + plot.height) << context;
      if (c.reachesTheRightEdge) {
        EXPECT_GE(inked.left + inked.width, plot.left + plot.width - scale.LineWidth()) << context;
      }
    }
  }
}

// Unfitted, a share runs from 0 to a step above 100 %, so that a line at
// 100 % stays off the plot's top edge; the share draws every player.
TEST(DeriveFigure, AShareUnfittedRunsFromZeroToAStepAboveAHundred) {
  const Figure figure = DeriveFigure(ViewOf("share"), DrawnOf({{TwoCivilisations(), kRed}}));
  ASSERT_TRUE(figure.scales);
  EXPECT_EQ(figure.scales->scores, (RoundScale{110, 10, 0}));
  EXPECT_EQ(figure.scales->turns.top, 540);
  EXPECT_EQ(figure.title, "Share of all scores, %");
  EXPECT_EQ(figure.legend.size(), 2u);
  EXPECT_EQ(Laid(figure).text.scores.back().text, "110%");
}

// With All Players off, the share still draws each player's share of the
// total, never the save's own line alone at 100 %.
TEST(DeriveFigure, AShareWithAllPlayersOffDrawsEachPlayersShare) {
  ChartView view = ViewOf("share");
  view.allPlayers = false;
  const Figure figure = DeriveFigure(view, DrawnOf({{TwoCivilisations(), kRed}}));
  const std::vector<ChartLine>& lines = std::get<SaveLines>(figure.items.front()).lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].title, "English");
  EXPECT_EQ(lines[0].points.front(), (PlottedPoint{0, 200.0 / 3}));  // 300 of 450
  EXPECT_EQ(lines[1].title, "Koreans");
  EXPECT_EQ(lines[1].points.front(), (PlottedPoint{0, 100.0 / 3}));
}

// A zoom fits the values at both its ends: a line rising to its last turn,
// or falling from its first, lies below the top of the scale.
TEST(DeriveFigure, AZoomFitsTheValuesAtBothItsEnds) {
  std::vector<std::int32_t> rising;
  std::vector<std::int32_t> falling;
  for (int turn = 0; turn <= 40; ++turn) {
    rising.push_back(10 * turn);
    falling.push_back(10 * (40 - turn));
  }
  const struct {
    const char* name;
    std::vector<std::int32_t> values;
    TurnRange zoom;
    double highest;
  } cases[] = {
      {"rising to the last turn", rising, {10, 20}, 200},
      {"falling from the first turn", falling, {20, 30}, 200},
  };
  for (const auto& c : cases) {
    ChartView view = ViewOf("turn");
    view.zoom = c.zoom;
    const Figure figure = DeriveFigure(view, DrawnOf({{SaveOf("game.SAV", {{1, "English", c.values}}), kRed}}));
    ASSERT_TRUE(figure.scales) << c.name;
    EXPECT_GT(figure.scales->scores.top, c.highest) << c.name;
  }
}

// A rank's axis reads places, 1st at the top; the grid line above the
// first place stays unlabelled.
TEST(DeriveFigure, ARanksAxisReadsPlacesWithNothingAboveTheFirst) {
  const Figure figure = DeriveFigure(ViewOf("rank"), DrawnOf({{TwoCivilisations(), kRed}}));
  EXPECT_EQ(Texts(Laid(figure).text.scores), (std::vector<std::string>{"1st", "2nd"}));
}

// A zoom's labels start at the first round turn inside it, not before its
// first turn, left of the plot.
TEST(DeriveFigure, AZoomLabelsNoTurnBeforeItsFirst) {
  ChartView view = ViewOf("turn");
  view.zoom = TurnRange{101, 540};
  const ChartScene scene = Laid(DeriveFigure(view, DrawnOf({{TwoCivilisations(), kRed}})));
  ASSERT_FALSE(scene.text.turns.empty());
  EXPECT_EQ(scene.text.turns.front().text, "150");
  EXPECT_GT(scene.text.turns.front().at, scene.layout.PlotArea().left);
}

// Scales take the lowest value as they take the highest: a line below 0
// lies inside the plot, and no line lies on its top edge.
TEST(DeriveFigure, FittedScalesHoldTheLowestAndTheHighestValueInsideThePlot) {
  ChartView view = ViewOf("turn");
  view.fit = true;
  const auto save = SaveOf("game.SAV", {{1, "English", {0, 12, 5}}, {2, "Celts", {0, -130, -40}}});
  EXPECT_EQ(DeriveFigure(view, DrawnOf({{save, kRed}})).scales->scores, (RoundScale{14, 2, 0}));
  view.allPlayers = true;
  const Figure figure = DeriveFigure(view, DrawnOf({{save, kRed}}));
  EXPECT_EQ(figure.scales->scores, (RoundScale{20, 20, -140}));
  const ChartScene scene = Laid(figure);
  EXPECT_EQ(Texts(scene.text.scores).front(), "-140");
  const ChartAxes axes = AxesOf(scene.layout, figure);
  const Rect plot = scene.layout.PlotArea();
  for (const ChartLine& line : std::get<SaveLines>(figure.items.front()).lines) {
    for (const PlottedPoint& point : line.points) {
      const int y = axes.Y(point.value);
      EXPECT_GT(y, plot.top) << line.title << " at turn " << point.turn;
      EXPECT_LE(y, scene.layout.ZeroLineY()) << line.title << " at turn " << point.turn;
    }
  }
}

// The styles of every line the figure draws, by the civilisation's name.
// A line drawn, by its civilisation, its save and the style it is drawn in.
struct StyleDrawn {
  std::string civilisation;
  std::string save;
  LineStyle style;
  bool earlierSave = false;  // drawn under a later save's lines
};

std::vector<StyleDrawn> StylesDrawn(const Figure& figure) {
  std::vector<const SaveLines*> paints;
  for (const FigureItem& item : figure.items) {
    if (const SaveLines* paint = std::get_if<SaveLines>(&item)) paints.push_back(paint);
  }
  std::vector<StyleDrawn> styles;
  for (std::size_t k = 0; k < paints.size(); ++k) {
    for (const ChartLine& line : paints[k]->lines) {
      styles.push_back({line.title.substr(0, line.title.find(',')), paints[k]->path, {line.color, line.dash},
                        k + 1 < paints.size()});
    }
  }
  return styles;
}

Color HalfwayToWhite(Color color) {
  return {static_cast<std::uint8_t>((color.red + 256) / 2), static_cast<std::uint8_t>((color.green + 256) / 2),
          static_cast<std::uint8_t>((color.blue + 256) / 2)};
}

// Cuts of one game, and a start, drawn together, each save picked in a
// colour of its own: a civilisation keeps one style in every save and in
// every view, fitted or not, and two civilisations never share one. Outside
// the chart's own picture the earlier saves draw theirs halfway to white,
// and each line's title names its save.
TEST(DeriveFigure, ACivilisationKeepsOneStyleAcrossSavesViewsAndFit) {
  const std::vector<std::string> late = {"English", "Celts", "Mongols", "Koreans"};
  const auto game = [&](const char* path, int turns, const std::vector<std::string>& civilisations) {
    std::vector<PlayerLine> players;
    for (std::size_t k = 0; k < civilisations.size(); ++k) {
      players.push_back({static_cast<std::int32_t>(k + 1), civilisations[k], Steady(100 * static_cast<int>(k + 1), turns)});
    }
    return SaveOf(path, players);
  };
  const Drawn drawn = DrawnOf({{game("game-259.SAV", 259, late), clBlack},
                               {game("game-60.SAV", 60, late), Color{0, 0, 200}},
                               {game("start.SAV", 1, {"English", "Chinese", "Mongols"}), Color{0, 200, 0}}});
  std::map<std::string, LineStyle> styles;  // as the chart's own picture, drawn first, gives them
  for (ChartView view : {ChartView{}, ViewOf("turn"), ViewOf("share")}) {
    view.allPlayers = true;
    for (const bool fit : {false, true}) {
      view.fit = fit;
      const Figure figure = DeriveFigure(view, drawn);
      const bool clear = figure.look == PaintLook::Clear;
      for (const StyleDrawn& drawnStyle : StylesDrawn(figure)) {
        const auto [kept, first] = styles.emplace(drawnStyle.civilisation, drawnStyle.style);
        const Color expected = clear && drawnStyle.earlierSave ? HalfwayToWhite(kept->second.color) : kept->second.color;
        EXPECT_EQ(drawnStyle.style, (LineStyle{expected, kept->second.dash}))
            << drawnStyle.civilisation << " of " << drawnStyle.save << " in " << view.measure->key << (fit ? ", fitted" : "");
      }
      if (clear) {
        EXPECT_EQ(figure.tipLines.front().name, "English, start");
      }
    }
  }
  EXPECT_EQ(styles.size(), 5u);
  EXPECT_EQ(styles["English"].color, clBlack);  // the first save's pick
  std::set<std::pair<std::uint32_t, LineDash>> distinct;
  for (const auto& [civilisation, style] : styles) distinct.insert({Image::WordOf(style.color), style.dash});
  EXPECT_EQ(distinct.size(), styles.size());
}

// Ten players in the chart's own picture: nine colours, then dashes, as in
// every other view.
TEST(DeriveFigure, TheChartsOwnPictureDrawsTenPlayersInNineColoursThenDashes) {
  std::vector<PlayerLine> players;
  for (int k = 1; k <= 10; ++k) players.push_back({k, "Civilisation " + std::to_string(k), Steady(100 * k, 40)});
  ChartView view;
  view.allPlayers = true;
  const Figure figure = DeriveFigure(view, DrawnOf({{SaveOf("ten.SAV", players), Color{0x12, 0x34, 0x56}}}));
  ASSERT_EQ(figure.look, PaintLook::ChartsOwn);
  std::set<std::pair<std::uint32_t, LineDash>> distinct;
  std::set<std::uint32_t> colours;
  for (const StyleDrawn& drawnStyle : StylesDrawn(figure)) {
    distinct.insert({Image::WordOf(drawnStyle.style.color), drawnStyle.style.dash});
    colours.insert(Image::WordOf(drawnStyle.style.color));
  }
  EXPECT_EQ(distinct.size(), 10u);
  EXPECT_GE(colours.size(), 9u);
  EXPECT_EQ(std::ranges::count(figure.legend, LineDash::Dashed, &LegendEntry::dash), 1);
}

// Past nine colours the lines are dashed: the tenth player's line is
// painted in dashes in the chart's own picture and in the other views alike.
TEST(PaintScene, TheTenthPlayersLineIsPaintedInDashesInEveryView) {
  std::vector<PlayerLine> players;
  for (int k = 1; k <= 10; ++k) players.push_back({k, "Civilisation " + std::to_string(k), Steady(100 * k, 40)});
  const Drawn drawn = DrawnOf({{SaveOf("ten.SAV", players), kRed}});
  for (ChartView view : {ChartView{}, ViewOf("turn"), ViewOf("share")}) {
    view.allPlayers = true;
    RecordingCanvas canvas;
    PaintScene(Laid(DeriveFigure(view, drawn)), canvas, ScreenScale(1));
    const std::vector<Stroke> strokes = canvas.Strokes();
    EXPECT_EQ(std::ranges::count_if(strokes, [](const Stroke& stroke) { return !stroke.dash.empty(); }), 1)
        << view.measure->key;
  }
}

// A save of a single record (a game at its start) draws each player as a
// single point, which a square marks, as it marks where a line ends early.
TEST(PaintScene, ASaveOfOneRecordMarksEachPlayersPoint) {
  const auto start = SaveOf("start.SAV", {{1, "English", {10}}, {2, "Koreans", {20}}, {3, "Celts", {30}}});
  ChartView view = ViewOf("turn");
  view.allPlayers = true;
  RecordingCanvas canvas;
  PaintScene(Laid(DeriveFigure(view, DrawnOf({{start, kRed}}))), canvas, ScreenScale(1));
  std::set<std::uint32_t> marked;
  for (const CanvasItem& item : canvas.Items()) {
    const Fill* fill = std::get_if<Fill>(&item);
    if (fill != nullptr && fill->color != clWindow) marked.insert(Image::WordOf(fill->color));
  }
  EXPECT_EQ(marked.size(), 3u);
}

TEST(LowLinesHint, SaysOnceWhereADrawnSavesLinesStayBelowFivePercent) {
  const auto hint = [](const ChartView& view, const std::shared_ptr<const LoadedSave>& save) {
    return DeriveFigure(view, DrawnOf({{save, kRed}})).hint;
  };
  const auto low = SaveOf("game.SAV", {{1, "English", {0, 371, 371}}});
  ChartView view;
  // The running average equals the score here: the scores go unsaid.
  EXPECT_EQ(hint(view, low), "Running averages here reach 371: View \u203A Fit to Game (Ctrl+F) fits the chart to them.");
  view.maxScore = 7420;  // 371 is 5 % of it
  EXPECT_EQ(hint(view, low), "");
  view.maxScore = 7421;
  view.value = RecordedValue::Culture;
  view.measure = MeasureOfKey("turn");
  const auto culture = SaveOf("game.SAV", {{1, "English", {0, 1, 2, 3}, 0, {371, 371, 371, 371}}});
  EXPECT_EQ(hint(view, culture), "Culture here reaches 371: View \u203A Fit to Game (Ctrl+F) fits the chart to them.");
  view.measure = MeasureOfKey("smooth");
  view.parameter = 2;
  const auto rising = SaveOf("game.SAV", {{1, "English", {0, 1, 2, 3}, 0, {0, 0, 100, 371}}});
  EXPECT_EQ(hint(view, rising),
            "Smoothed values here reach 236 (culture 371): View \u203A Fit to Game (Ctrl+F) fits the chart to them.");
  view.fit = true;
  EXPECT_EQ(hint(view, culture), "");
  // The reference curve's paint names no save.
  view = ChartView{};
  view.maxScore = 1000000;
  EXPECT_EQ(DeriveFigure(view, DrawnOf({{nullptr, clBlack}})).hint, "");
  // On a logarithmic scale low lines read as well as high ones.
  view = ChartView{};
  view.logScale = true;
  EXPECT_EQ(hint(view, low), "");
}

// A save of one turn draws a dot at most: the band says why, in every view.
TEST(OneTurnNote, SaysASaveOfOneTurnHasNoHistoryYet) {
  const auto start = SaveOf("start.SAV", {{1, "English", {0}}, {2, "Celts", {0}}});
  for (ChartView view : {ChartView{}, ViewOf("turn"), ViewOf("rank")}) {
    view.fit = view.measure->key == "turn";
    EXPECT_EQ(DeriveFigure(view, DrawnOf({{start, kRed}})).hint, "'start.SAV' holds turn 0 only: no history to chart yet")
        << view.measure->key;
  }
  const auto later = SaveOf("cut.SAV", {{1, "English", {20}, 5}});
  EXPECT_EQ(DeriveFigure(ChartView{}, DrawnOf({{later, kRed}})).hint, "'cut.SAV' holds turn 5 only: no history to chart yet");
}

// Where the fitted view puts things, with 32 players reaching 1,000,000:
// the plot ends above the band that holds the legend, the swatches lie in
// the band right of the left margin, the left margin holds the widest
// label ("1,100,000") whole, and each score label is centred on its grid
// line.
TEST(LayOut, TheFittedViewPlacesItsLabelsAndLegendAroundThePlot) {
  Figure figure;
  figure.look = PaintLook::Clear;
  SaveLines save{"many.SAV", {}};
  std::vector<const PlottedLine*> lines;
  for (int k = 0; k < 32; ++k) save.lines.push_back({Level(31250.0 * (k + 1), 100), kRed, "Civilisation"});
  for (const ChartLine& line : save.lines) lines.push_back(&line.points);
  figure.scales = FitToGame(lines);
  for (const ChartLine& line : save.lines) figure.legend.push_back({line.color, line.title});
  figure.items = {save, PlotFrame{}};
  const ChartScene scene = Laid(figure);
  const Rect plot = scene.layout.PlotArea();
  const int plotBottom = plot.top + plot.height;
  ASSERT_EQ(scene.text.places.size(), 32u);
  EXPECT_EQ(scene.text.scores.back().text, "1,100,000");
  EXPECT_GE(scene.layout.LeftMargin, 6 * 9 + kLabelGap);  // "1,100,000" whole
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


std::vector<PlacedText> PlacedTexts(const MarginPicture& picture) {
  std::vector<PlacedText> texts;
  for (const MarginItem& item : picture.items) {
    if (const PlacedText* text = std::get_if<PlacedText>(&item)) texts.push_back(*text);
  }
  return texts;
}

int SwatchPiecesIn(const MarginPicture& picture, Color color) {
  return static_cast<int>(std::ranges::count_if(picture.items, [&](const MarginItem& item) {
    const PlacedSwatch* swatch = std::get_if<PlacedSwatch>(&item);
    return swatch && swatch->color == color;
  }));
}

// A chart of 200 x 300 units (render --size 200x300) has less room than
// its text: the title stays in the top band, from the plot's left edge to
// the client area's right, cut short to fit; each turn label is centred on
// its turn just below the frame; the note is cut as NoteWithin cuts it;
// and a dashed line's swatch comes in the pieces of its dashes.
TEST(PlaceMarginText, KeepsEachPieceInItsBoxOnANarrowChart) {
  Figure figure;
  figure.look = PaintLook::Clear;
  figure.scales = FittedScales{{20, 2}, {300, 50}};
  figure.title = "Culture, smoothed over 100 turns";
  figure.legend = {{kRed, "English"}, {kTeal, "Koreans", LineDash::Dashed}};
  figure.items = {SaveLines{"game.SAV", {{Level(300, 20), kRed, "English"}}}, PlotFrame{}};
  const std::string note = "Following /home/player/Saves - 'game.SAV' could not be read";
  const ChartScene scene = LayOut(std::make_shared<const Figure>(figure), 200, 300, kSixUnits, note);
  const MarginPicture picture = PlaceMarginText(scene.text, scene.layout, SixUnitsAChar);
  const Rect plot = scene.layout.PlotArea();
  const std::vector<PlacedText> texts = PlacedTexts(picture);

  const auto title = std::ranges::find_if(
      texts, [&](const PlacedText& text) { return text.box.top + text.box.height <= plot.top; });
  ASSERT_NE(title, texts.end());
  EXPECT_GE(title->box.top, 0);
  EXPECT_EQ(title->box.left, plot.left);
  EXPECT_EQ(title->box.left + title->box.width, 200);
  EXPECT_LE(SixUnitsAChar(title->text), title->box.width);
  EXPECT_EQ(title->text.rfind("Culture, smoothed", 0), 0u) << title->text;

  std::vector<AxisLabel> turns;
  for (const PlacedText& text : texts) {
    if (text.align != TextAlign::Center) continue;
    turns.push_back({text.box.left + text.box.width / 2, text.text});
    EXPECT_EQ(text.box.top, plot.top + plot.height + 1) << text.text;
  }
  EXPECT_EQ(turns, scene.text.turns);

  const std::string cut = NoteWithin(note, scene.text.noteBox.width, SixUnitsAChar);
  ASSERT_NE(cut, note);
  EXPECT_EQ(std::ranges::count(texts, PlacedText{scene.text.noteBox, cut, TextAlign::Left}), 1);

  EXPECT_EQ(SwatchPiecesIn(picture, kRed), 1);
  EXPECT_GT(SwatchPiecesIn(picture, kTeal), 1);
}

}  // namespace
