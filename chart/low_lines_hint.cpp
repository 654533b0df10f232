#include "chart/low_lines_hint.h"

#include <algorithm>
#include <limits>

namespace {

// The highest value a paint's lines plot, -infinity without a point.
double HighestPlotted(const ChartPaint& paint) {
  double highest = -std::numeric_limits<double>::infinity();
  for (const ChartLine& line : paint.lines) {
    for (const PlottedPoint& point : line.points) highest = std::max(highest, point.value);
  }
  return highest;
}

// The top of the paint's value scale: its scales' own, or MaxScore.
double TopOf(const ChartPaint& paint) {
  return paint.fit ? static_cast<double>(paint.fit->scores.top) : paint.layout.MaxScore;
}

}  // namespace

std::string LowLinesHint(const ChartRequest& request, const ChartScene& scene) {
  if (request.fitToGame || request.turns) return {};
  double lowHighest = -std::numeric_limits<double>::infinity();
  for (const SceneItem& item : scene.items) {
    const ChartPaint* paint = std::get_if<ChartPaint>(&item);
    if (paint == nullptr || paint->save.empty() || !(TopOf(*paint) > 0)) continue;
    const double highest = HighestPlotted(*paint);
    if (highest > 0 && highest < kLowLinesShare * TopOf(*paint)) lowHighest = std::max(lowHighest, highest);
  }
  if (!(lowHighest > 0)) return {};
  const std::string reach =
      request.value == RecordedValue::Score ? "Scores here reach " : "Culture here reaches ";
  return reach + request.measure->label(lowHighest) + ": View \u203A Fit to Game (Ctrl+F) fits the chart to them.";
}
