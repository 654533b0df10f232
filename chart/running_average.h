#pragma once

#include <span>
#include <string>
#include <vector>

#include "chart/extended.h"
#include "chart/measure.h"

// Zero slots below this turn are plotted; from it on, a zero ends the line.
inline constexpr int kAlwaysPlotted = 20;

// A running average as the chart works it out, slot by slot: each sum and
// average in extended precision, kept as a double; the pixels depend on it.
class RunningAverage {
 public:
  // Adds turn i's slot (turns 1, 2, ... in order) and gives the average of slots 1..i.
  double Add(int turn, std::int32_t slot) {
    sum_ = static_cast<double>(static_cast<Extended>(sum_) + slot);
    return static_cast<double>(static_cast<Extended>(sum_) / turn);
  }

 private:
  double sum_ = 0;
};

// The chart's own line of each series: from the origin (turn 0, value 0)
// through the running average of slots 1..i for i = 1, 2, ..., until turn
// 540 or a zero slot from turn 20 on ends the line (zero slots below turn
// 20 are plotted and pull the average down). The turns held are not asked:
// every slot counts, as the chart has always read the series.
std::vector<PlottedLine> PlotRunningAverages(std::span<const RecordedLine> lines);

// The running average measure: at each turn the line holds, the average of
// slots 1 to that turn worked out as the chart's own line works it out (a
// turn without a record counts as 0), and 0 at turn 0.
std::vector<PlottedLine> PlotHeldAverages(std::span<const RecordedLine> lines, int parameter);

// "Score, running average".
std::string AverageTitle(RecordedValue value, int parameter);
