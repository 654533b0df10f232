#pragma once

#include <cstdint>

#include "chart/extended.h"
#include "save/score_series.h"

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
