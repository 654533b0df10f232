#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_scene.h"
#include "chart/legend_layout.h"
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
  const Measure* measure = &DefaultMeasure();
  // The scales fitted to the saves' lines, with labelled axes, in place of
  // 540 turns and maxScore.
  bool fitToGame = false;
  // The reference curve for maxScore, in this colour, under the saves,
  // unless the scales are fitted to them.
  std::optional<Color> referenceCurve;
  std::vector<SaveLines> saves;  // the first drawn first
  LegendOf legend = LegendOf::Nothing;
  std::string note;  // the band's note, on a line of its own above the legend
  // The margins drawn as flat bands under the frame, as a file shows them;
  // on the screen the window's own margins cover them.
  bool marginBands = false;
};

// The fitted view's scales for the saves' lines: nothing without a line.
std::optional<FittedScales> FitSaves(const std::vector<SaveLines>& saves);

// The scene of the chart asked for, laid out with the text widths of the
// canvas it is drawn on: the margins (the score labels' widths, the bottom
// band's note, turn labels and legend), the reference curve, each save's
// paint, the margin bands when asked, and the plot area's frame over them.
// `lineHeight` is a line of the canvas's text, in units.
ChartScene ComposeChart(const ChartRequest& request, const TextWidth& width, int lineHeight = LegendMetrics{}.rowHeight);
