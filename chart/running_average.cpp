#include "chart/running_average.h"

#include <cmath>

#include "chart/round_scale.h"

std::vector<PlottedLine> PlotRunningAverages(std::span<const RecordedLine> lines) {
  std::vector<PlottedLine> plotted;
  for (const RecordedLine& line : lines) {
    PlottedLine& points = plotted.emplace_back(PlottedLine{{0, 0.0}});
    ForEachRunningAverage(line.values, [&](int turn, double average) { points.push_back({turn, average}); });
  }
  return plotted;
}

std::string AverageLabel(double value) { return WithThousands(std::llround(value)); }
