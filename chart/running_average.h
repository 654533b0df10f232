#pragma once

#include <span>
#include <string>
#include <vector>

#include "chart/extended.h"
#include "chart/measure.h"

// Zero slots below this turn are plotted; from it on, a zero ends the line.
inline constexpr int kAlwaysPlotted = 20;

// The running average that a series' line plots: for turn i = 1, 2, ...,
// plot(i, average of slots 1..i), until turn 540 or a zero slot from turn
// 20 on ends the line (zero slots below turn 20 are plotted and pull the
// average down). Each sum and average is worked out in extended precision
// and kept as a double; the pixels depend on it.
template <typename Plot>
void ForEachRunningAverage(const SeriesSlots& series, Plot plot) {
  double sum = 0;
  for (int i = 1; i <= kLastTurn; ++i) {
    const std::int32_t slot = series[static_cast<std::size_t>(i)];
    if (i >= kAlwaysPlotted && slot == 0) break;
    sum = static_cast<double>(static_cast<Extended>(sum) + slot);
    plot(i, static_cast<double>(static_cast<Extended>(sum) / i));
  }
}

// The chart's own line of each series: from the origin (turn 0, value 0)
// through the running average of every turn it reaches. The turns held are
// not asked: every slot counts, as the chart has always read the series.
std::vector<PlottedLine> PlotRunningAverages(std::span<const RecordedLine> lines);

// The running average measure: at each turn the line holds, the average of
// slots 1 to that turn worked out as the chart's own line works it out (a
// turn without a record counts as 0), and 0 at turn 0.
std::vector<PlottedLine> PlotHeldAverages(std::span<const RecordedLine> lines, int smoothedTurns);

// "Score, running average".
std::string AverageTitle(RecordedValue value, int smoothedTurns);
