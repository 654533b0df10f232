// Every measure of the table, and every view of it, over the whole range of
// a 32-bit value: sums of 32 players, averages of 541 turns, values that
// swing from one end of the range to the other. Run under the sanitizers,
// an overflow anywhere on the way stops the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_view.h"
#include "chart/figure.h"
#include "chart/lay_out.h"
#include "chart/value_tip.h"
#include "platform/drawing/image.h"
#include "platform/drawing/raster_canvas.h"
#include "platform/drawing/recording_canvas.h"
#include "tests/support/chart_lines.h"
#include "tests/support/loaded_saves.h"

namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
// The farthest from 0 a fitted scale reaches: twice what a value can be,
// as a difference of two can.
constexpr double kFarthestValue = 4294967296.0;

// Players 0 to `count` - 1 (32 at most), each holding value(player, turn)
// as score and culture at every turn from 0 to 540.
std::vector<PlayerLine> Players(int count, std::int32_t (*value)(int player, int turn)) {
  std::vector<PlayerLine> players;
  for (int player = 0; player < count; ++player) {
    std::vector<std::int32_t> values;
    for (int turn = 0; turn <= kLastTurn; ++turn) values.push_back(value(player, turn));
    players.push_back({player, "Civilisation " + std::to_string(player), values, 0, values});
  }
  return players;
}

struct ExtremeGame {
  const char* name;
  std::vector<PlayerLine> players;
};

std::int32_t Most(int, int) { return kMost; }
std::int32_t Least(int, int) { return kLeast; }
std::int32_t OddTurnsMost(int, int turn) { return turn % 2 ? kMost : kLeast; }
std::int32_t OddPlayersMost(int player, int) { return player % 2 ? kMost : kLeast; }
std::int32_t FirstLeastOthersMost(int player, int) { return player == 0 ? kLeast : kMost; }
std::int32_t FirstMostOthersOne(int player, int) { return player == 0 ? kMost : 1; }

std::vector<ExtremeGame> ExtremeGames() {
  return {
      {"one player at the most", Players(1, Most)},
      {"one player at the least", Players(1, Least)},
      {"one player swinging from one end to the other", Players(1, OddTurnsMost)},
      {"32 players at the most", Players(32, Most)},
      {"32 players at the least", Players(32, Least)},
      {"32 players at either end", Players(32, OddPlayersMost)},
      {"31 players at the most and one at the least", Players(32, FirstLeastOthersMost)},
      {"one player at the most and 31 at 1", Players(32, FirstMostOthersOne)},
      {"a player of turn 0 alone and one of turn 540 alone",
       {{1, "First", {kLeast}, 0, {kLeast}}, {2, "Last", {kMost}, kLastTurn, {kMost}}}},
  };
}

std::vector<RecordedLine> ScoresOf(const std::vector<PlayerLine>& players) {
  std::vector<RecordedLine> lines;
  for (const PlayerLine& player : players) lines.push_back(HeldFrom(player.first, player.scores));
  return lines;
}

bool NoneBelowZero(const std::vector<PlayerLine>& players) {
  for (const PlayerLine& player : players) {
    for (const std::int32_t score : player.scores) {
      if (score < 0) return false;
    }
  }
  return true;
}

// The parameters a measure is tried with: its least, its default and its most.
std::vector<int> ParametersOf(const Measure& measure) {
  if (!measure.parameter) return {0};
  return {measure.parameter->least, measure.parameter->byDefault, measure.parameter->most};
}

// What is wrong with the plotted lines of the recorded ones, or nothing:
// a line each, points in ascending turns the line holds, each value finite
// and within reach of the scales, and within a fixed top's scale where no
// value is below 0.
std::string FirstFault(const Measure& measure, const std::vector<RecordedLine>& recorded,
                       const std::vector<PlottedLine>& plotted, bool noneBelowZero) {
  if (plotted.size() != recorded.size()) return std::to_string(plotted.size()) + " lines plotted";
  for (std::size_t k = 0; k < plotted.size(); ++k) {
    std::int32_t previous = -1;
    for (const PlottedPoint& point : plotted[k]) {
      const std::string where = "line " + std::to_string(k) + " at turn " + std::to_string(point.turn);
      if (point.turn <= previous || point.turn > kLastTurn) {
        return where + ": not after turn " + std::to_string(previous);
      }
      if (!recorded[k].held[static_cast<std::size_t>(point.turn)]) return where + ": a turn it does not hold";
      if (!std::isfinite(point.value) || std::abs(point.value) > kFarthestValue) {
        return where + ": " + std::to_string(point.value);
      }
      if (measure.fixedTop && noneBelowZero && (point.value < 0 || point.value > *measure.fixedTop)) {
        return where + ": " + std::to_string(point.value) + " outside 0 to the fixed top";
      }
      previous = point.turn;
    }
  }
  return {};
}

TEST(ExtremeValues, EveryMeasurePlotsFiniteValuesTheScalesHold) {
  for (const Measure& measure : Measures()) {
    for (const ExtremeGame& game : ExtremeGames()) {
      const std::vector<RecordedLine> recorded = ScoresOf(game.players);
      for (const int parameter : ParametersOf(measure)) {
        EXPECT_EQ(FirstFault(measure, recorded, measure.plot(recorded, parameter), NoneBelowZero(game.players)), "")
            << measure.key << " " << parameter << ", " << game.name;
      }
    }
  }
}

// The views of each measure: as it starts, with a maximum of 1 that every
// value but 0 and 1 lies beyond, fitted, fitted on a logarithmic scale, and
// zoomed to the last turns.
std::vector<ChartView> ViewsOf(const Measure& measure) {
  ChartView view;
  view.measure = &measure;
  view.allPlayers = true;
  ChartView lowMaximum = view;
  lowMaximum.maxScore = 1;
  ChartView fitted = view;
  fitted.fit = true;
  ChartView logarithmic = fitted;
  logarithmic.logScale = true;
  ChartView zoomed = view;
  zoomed.zoom = TurnRange{500, kLastTurn};
  return {view, lowMaximum, fitted, logarithmic, zoomed};
}

// The first value the view shows outside its fitted scale, or nothing:
// the scale holds each value shown (on a logarithmic scale, those above
// 0), below its top.
std::string FirstOutside(const Figure& figure, const TurnRange& shown) {
  const RoundScale& values = figure.scales->scores;
  for (const FigureItem& item : figure.items) {
    const SaveLines* paint = std::get_if<SaveLines>(&item);
    if (paint == nullptr) continue;
    for (const ChartLine& line : paint->lines) {
      for (const PlottedPoint& point : line.points) {
        if (point.turn < shown.first || point.turn > shown.last) continue;
        if (values.logarithmic && point.value <= 0) continue;
        if (values.bottom <= point.value && point.value < values.top) continue;
        return std::to_string(point.value) + " at turn " + std::to_string(point.turn) + " outside " +
               std::to_string(values.bottom) + " to " + std::to_string(values.top);
      }
    }
  }
  return {};
}

// Each view of each game is derived, laid out and painted with its
// margins' text as a file draws them, also on a screen of two pixels a
// unit, and read by the tip; a fitted or
// zoomed view's scale holds every value it shows.
TEST(ExtremeValues, EveryViewOfThemIsDrawnWithinItsScales) {
  for (const Measure& measure : Measures()) {
    for (const ExtremeGame& game : ExtremeGames()) {
      const auto save = SaveOf("extreme.SAV", game.players);
      for (const ChartView& view : ViewsOf(measure)) {
        const auto figure = std::make_shared<const Figure>(DeriveFigure(view, Drawn{{{save, kRed}}}));
        const ChartScene scene = LayOut(figure, 540, 540, FileTextMetrics());
        Image picture(540, 540, clWindow);
        RasterCanvas pixels(picture);
        PaintScene(scene, pixels, ScreenScale(1), MarginBands::Painted);
        PaintMarginText(scene, pixels, ScreenScale(1), FileTextMetrics().width);
        RecordingCanvas finer;  // recorded rather than drawn, which would take four times as long
        PaintScene(scene, finer, ScreenScale(2), MarginBands::Painted);
        EXPECT_FALSE(TipText(TipLines(*ValueTipAt(kLastTurn, figure->tipLines, measure))).empty());
        if (view.fit || view.zoom) {
          EXPECT_EQ(FirstOutside(*figure, view.zoom.value_or(TurnRange{0, kLastTurn})), "")
              << measure.key << (view.zoom ? " zoomed" : " fitted") << (view.logScale ? " logarithmic" : "") << ", "
              << game.name;
        }
      }
    }
  }
}

}  // namespace
