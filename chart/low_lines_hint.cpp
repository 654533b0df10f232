#include "chart/low_lines_hint.h"

#include <algorithm>
#include <limits>

namespace {

// The highest value a paint's lines plot, -infinity without a point.
double HighestPlotted(const SaveLines& paint) {
  double highest = -std::numeric_limits<double>::infinity();
  for (const ChartLine& line : paint.lines) {
    for (const PlottedPoint& point : line.points) highest = std::max(highest, point.value);
  }
  return highest;
}

}  // namespace

std::string LowLinesHint(RecordedValue value, const Figure& figure) {
  const double top = ValueTop(figure);
  if (!(top > 0)) return {};
  double lowHighest = -std::numeric_limits<double>::infinity();
  for (const FigureItem& item : figure.items) {
    const SaveLines* paint = std::get_if<SaveLines>(&item);
    if (paint == nullptr || paint->path.empty()) continue;
    const double highest = HighestPlotted(*paint);
    if (highest > 0 && highest < kLowLinesShare * top) lowHighest = std::max(lowHighest, highest);
  }
  if (!(lowHighest > 0)) return {};
  const std::string reach = value == RecordedValue::Score ? "Scores here reach " : "Culture here reaches ";
  return reach + figure.measure->label(lowHighest) + ": View \u203A Fit to Game (Ctrl+F) fits the chart to them.";
}
