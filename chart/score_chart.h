#pragma once

#include <cstdint>

#include "chart/extended.h"
#include "chart/score_series.h"

// What the main window holds for its chart, beside the plot's size, which
// every paint takes from the client area (PlotLayout).
struct ChartState {
  SeriesSlots ScoreSeries{};
  std::int32_t MaxScore = 0;  // score at the top of the axis; <= 0 plots nothing
};

// Bits of the reference curve's constants: the extended values nearest
// 1/593, 1/3200 and 1/9.
inline constexpr long double K1 = 0xDD0833CDEC244358p-73L;
inline constexpr long double K2 = 0xA3D70A3D70A3D70Ap-75L;
inline constexpr long double K3 = 0xE38E38E38E38E38Ep-67L;

// Overwrites slots 1..540 with the reference curve for maxScore, a parabola
// maxScore * 25/9 * ((i/593)^2 + i/3200) whose running average ends just
// above maxScore at turn 540. Does nothing when maxScore <= 0.
void FillReferenceSlots(SeriesSlots& series, std::int32_t maxScore);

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
