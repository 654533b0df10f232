#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "chart/fit_to_game.h"
#include "chart/legend_layout.h"
#include "chart/line_style.h"
#include "chart/margin_text.h"
#include "chart/measure.h"
#include "chart/plot_layout.h"
#include "chart/screen_scale.h"
#include "platform/drawing/canvas.h"

// A line of the chart: what a measure plots of a series, in a colour and
// its dashes, and whose line it is, for a drawing that names it (empty for
// none). A line whose records end before the save's do knows the turn of
// its last record.
struct ChartLine {
  PlottedLine points;
  Color color;
  std::string title = {};
  LineDash dash = LineDash::Solid;
  std::optional<std::int32_t> lastRecord = {};

  friend bool operator==(const ChartLine&, const ChartLine&) = default;
};

// How a paint looks: the chart's own picture, its grid in black and its
// lines one unit wide, or the clear look of the other views, the data
// standing out: a light grey grid under lines two units wide, each line
// that ends before the save's last record ending in a small square (as
// does a line of a single point).
enum class PaintLook { ChartsOwn, Clear };

// One paint of the chart over what is there: the grid for the layout's
// scale, across the whole client width, then each line's points, under its
// title. While MaxScore <= 0 there is no scale and no line is drawn. With
// scales of its own (`fit`: fitted to a game, or a view's fixed ones), the
// grid lies at the round steps of their values and the lines run over their
// turns and values in place of 540 turns and MaxScore. A paint of a save's
// lines names the save's file; the reference curve's names none.
struct ChartPaint {
  PlotLayout layout;
  std::vector<ChartLine> lines;
  std::optional<FittedScales> fit = {};
  std::string save = {};
  PaintLook look = PaintLook::ChartsOwn;
};

// The light grey of the clear look's grid.
inline constexpr Color kLightGrid{0xDD, 0xDD, 0xDD};

// The fitted view's axes over a layout's plot: its first turn at the
// left-hand edge, its last at the right-hand one, the fitted top score at the top.
ChartAxes FittedAxes(const PlotLayout& layout, const FittedScales& fit);

// The plot area's lowered frame: the shadow along its top and left edges,
// the highlight along its bottom and right.
struct PlotFrame {};

// The margin bands around the plot area, flat in the button-face colour, as
// the window's margins hide what was drawn under them.
struct MarginBands {};

using SceneItem = std::variant<ChartPaint, PlotFrame, MarginBands>;

// The legend of saves drawn over each other: each save that the items paint,
// by its file name (without its folder) in the colour of its first line, in
// the order drawn, once for each colour it was drawn in. Nothing while fewer
// than two such entries are drawn: one save alone needs no legend of saves.
std::vector<LegendEntry> SavesLegend(std::span<const SceneItem> items);

// What a client area shows: the area erased to the window colour, then each
// item drawn over what is there, in order. The frame and the margins lie
// where the scene's layout puts them; each paint has its own, the layout of
// the moment it was drawn. The margins' text is drawn by the front end over
// its margins, and by a saved or copied chart over its own.
struct ChartScene {
  PlotLayout layout;
  std::vector<SceneItem> items;
  MarginText text = {};
};

// Paints the whole scene at the screen's scale, into a picture of
// scale.PixelsIn(ClientWidth) x scale.PixelsIn(ClientHeight) pixels. At ratio
// 1 this is the chart in units, pixel for pixel and line for line, as the
// SVG drawings record it; on a finer screen the layout keeps its units while
// every line is as thick as the scale's lines and each point of a curve falls
// on the pixel where its exact position lies.
void PaintScene(const ChartScene& scene, Canvas& canvas, const ScreenScale& scale);

// Paints one item of the scene over what is drawn: what the window adds to
// its picture as it draws.
void PaintSceneItem(const ChartScene& scene, const SceneItem& item, Canvas& canvas, const ScreenScale& scale);

// Draws the margins' text over a picture or a drawing of the scene, in the
// window's text colour: what a saved or copied chart carries besides the plot.
// `width` measures text in the canvas's font.
void PaintMarginText(const ChartScene& scene, Canvas& canvas, const ScreenScale& scale, const TextWidth& width);
