/*
 * Plots running averages in two ways, which differ in the turns that get a point: one goes by zero
 * slots, the other by the turns held. Both feed RunningAverage every turn from 1 in order, as it
 * divides its sum by the turn number.
 */
#include "chart/running_average.h"

std::vector<PlottedLine> PlotRunningAverages(std::span<const RecordedLine> lines) {
  std::vector<PlottedLine> plotted;
  for (const RecordedLine& line : lines) {
    PlottedLine& points = plotted.emplace_back(PlottedLine{{0, 0.0}});
    RunningAverage average;
    for (int i = 1; i <= kLastTurn; ++i) {
      const std::int32_t slot = line.values[static_cast<std::size_t>(i)];
      // Ends the line for good, even if later slots are above 0.
      if (i >= kAlwaysPlotted && slot == 0) break;
      points.push_back({i, average.Add(i, slot)});
    }
  }
  return plotted;
}

std::vector<PlottedLine> PlotHeldAverages(std::span<const RecordedLine> lines, int) {
  std::vector<PlottedLine> plotted;
  for (const RecordedLine& line : lines) {
    PlottedLine& points = plotted.emplace_back();
    if (line.held[0]) points.push_back({0, 0.0});
    RunningAverage average;
    for (int i = 1; i <= kLastTurn; ++i) {
      // Added before the held test, so the sum takes in every slot: 10, 0 and 20 give 10 at turn
      // 3.
      const double value = average.Add(i, line.values[static_cast<std::size_t>(i)]);
      if (line.held[static_cast<std::size_t>(i)]) points.push_back({i, value});
    }
  }
  return plotted;
}

std::string AverageTitle(RecordedValue value, int) { return ValueName(value) + ", running average"; }
