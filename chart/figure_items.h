#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "chart/line_style.h"
#include "chart/measure.h"
#include "platform/drawing/color.h"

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

// The lines of one save drawn in one paint, over what is there, and the
// save's file (empty for the reference curve).
struct SaveLines {
  std::string path;
  std::vector<ChartLine> lines;

  friend bool operator==(const SaveLines&, const SaveLines&) = default;
};

// The plot area's lowered frame: the shadow along its top and left edges,
// the highlight along its bottom and right.
struct PlotFrame {
  friend bool operator==(const PlotFrame&, const PlotFrame&) = default;
};

// What a figure draws, in order: paints of lines, and the frame.
using FigureItem = std::variant<SaveLines, PlotFrame>;

// How a figure looks: the chart's own picture, its grid in black and its
// lines one unit wide, or the clear look of the other views, the data
// standing out: a light grey grid under lines two units wide, each line
// that ends before the save's last record ending in a small square (as
// does a line of a single point).
enum class PaintLook { ChartsOwn, Clear };

// The light grey of the clear look's grid.
inline constexpr Color kLightGrid{0xDD, 0xDD, 0xDD};
