#pragma once

#include <string>
#include <variant>
#include <vector>

#include "chart/plot_layout.h"
#include "chart/score_series.h"
#include "chart/screen_scale.h"
#include "platform/drawing/canvas.h"

// A line of the chart: the running average of a series, in a colour, and
// whose line it is, for a drawing that names it (empty for none).
struct ChartLine {
  SeriesSlots series;
  Color color;
  std::string title = {};

  friend bool operator==(const ChartLine&, const ChartLine&) = default;
};

// One paint of the chart over what is there: the grid for the layout's
// scale, in black across the whole client width, then each line from the
// origin, under its title. While MaxScore <= 0 there is no scale and no
// line is drawn.
struct ChartPaint {
  PlotLayout layout;
  std::vector<ChartLine> lines;
};

// The plot area's lowered frame: the shadow along its top and left edges,
// the highlight along its bottom and right.
struct PlotFrame {};

// The margin bands around the plot area, flat in the button-face colour, as
// the window's margins hide what was drawn under them.
struct MarginBands {};

using SceneItem = std::variant<ChartPaint, PlotFrame, MarginBands>;

// What a client area shows: the area erased to the window colour, then each
// item drawn over what is there, in order. The frame and the margins lie
// where the scene's layout puts them; each paint has its own, the layout of
// the moment it was drawn.
struct ChartScene {
  PlotLayout layout;
  std::vector<SceneItem> items;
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
