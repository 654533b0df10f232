#include "chart/running_average.h"

std::vector<PlottedLine> PlotRunningAverages(std::span<const RecordedLine> lines) {
  std::vector<PlottedLine> plotted;
  for (const RecordedLine& line : lines) {
    PlottedLine& points = plotted.emplace_back(PlottedLine{{0, 0.0}});
    ForEachRunningAverage(line.values, [&](int turn, double average) { points.push_back({turn, average}); });
  }
  return plotted;
}

std::vector<PlottedLine> PlotHeldAverages(std::span<const RecordedLine> lines, int) {
  std::vector<PlottedLine> plotted;
  for (const RecordedLine& line : lines) {
    PlottedLine& points = plotted.emplace_back();
    if (line.held[0]) points.push_back({0, 0.0});
    double sum = 0;
    for (int i = 1; i <= kLastTurn; ++i) {
      sum = static_cast<double>(static_cast<Extended>(sum) + line.values[static_cast<std::size_t>(i)]);
      if (line.held[static_cast<std::size_t>(i)]) points.push_back({i, static_cast<double>(static_cast<Extended>(sum) / i)});
    }
  }
  return plotted;
}

std::string AverageTitle(RecordedValue value, int) { return ValueName(value) + ", running average"; }
