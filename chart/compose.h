#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_scene.h"
#include "chart/legend_layout.h"
#include "chart/margin_layout.h"
#include "chart/measure.h"
#include "chart/save_lines.h"

// What the legend in the bottom band names: nothing, each line of every
// save (the players), or each save drawn when two or more are.
enum class LegendOf { Nothing, Lines, Saves };

// A chart as it is asked for: the client area's size in units, the scale,
// what is plotted and how, and the saves drawn one over another.
struct ChartRequest {
  int width = 540;
  int height = 540;
  std::int32_t maxScore = 30000;
  // What is plotted: which recorded value, by which measure (the smoothing
  // over how many turns).
  RecordedValue value = RecordedValue::Score;
  const Measure* measure = &DefaultMeasure();
  int smoothedTurns = kDefaultSmoothedTurns;
  // The scales fitted to the saves' lines, with labelled axes, in place of
  // 540 turns and maxScore.
  bool fitToGame = false;
  // A zoom: the turns shown, with the scales fitted to the lines within them.
  std::optional<TurnRange> turns;
  // The reference curve for maxScore, in this colour, under the saves, in
  // the chart's own picture.
  std::optional<Color> referenceCurve;
  std::vector<SaveLines> saves;  // the first drawn first
  LegendOf legend = LegendOf::Nothing;
  std::string note;  // the band's note, on a line of its own above the legend
  // The margins drawn as flat bands under the frame, as a file shows them;
  // on the screen the window's own margins cover them.
  bool marginBands = false;
};

// Whether the request asks for the chart's own view: the score's running
// average at 540 turns and maxScore, neither fitted nor zoomed. Every other
// view plots only the turns the saves hold.
bool ChartsOwnView(const ChartRequest& request);

// Whether the chart's own picture is drawn: in its own view, or with no line
// to plot. Every other picture is drawn in the clear look, under an axis
// title saying what is plotted.
bool ChartsOwnPicture(const ChartRequest& request);

// The fitted view's scales for the saves' lines, or for their points within
// a range of turns: nothing without a line.
std::optional<FittedScales> FitSaves(const std::vector<SaveLines>& saves,
                                     std::optional<TurnRange> range = std::nullopt);

// The legend of every line of the saves: its colour, dash and title, with
// the turn of its last record where it ends early.
std::vector<LegendEntry> LinesLegend(const std::vector<SaveLines>& saves);

// The scales the request's lines are drawn at outside the chart's own
// picture (fitted to the game or to the zoom's turns, else 540 turns and the
// measure's top or maxScore); nothing in the chart's own picture.
std::optional<FittedScales> ScalesOf(const ChartRequest& request);

// The margins of the chart asked for, with that legend in the band.
MarginLayout MarginsOf(const ChartRequest& request, const std::vector<LegendEntry>& legend, const TextWidth& width,
                       int lineHeight);

// The scene of the chart asked for, laid out with the text widths of the
// canvas it is drawn on: the margins (the score labels' widths, the bottom
// band's note, turn labels and legend), the reference curve, each save's
// paint, the margin bands when asked, and the plot area's frame over them.
// Outside the chart's own picture the scales are the fitted ones, or 540
// turns and the measure's fixed top (else maxScore), with labelled axes.
// `lineHeight` is a line of the canvas's text, in units.
ChartScene ComposeChart(const ChartRequest& request, const TextWidth& width, int lineHeight = LegendMetrics{}.rowHeight);
