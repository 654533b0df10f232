#pragma once

#include <cstdint>

#include "chart/score_series.h"
#include "platform/drawing/canvas.h"

// What the main window holds for its chart.
struct ChartState {
  SeriesSlots ScoreSeries{};
  std::int32_t GraphHeight = 0;  // plot-area height: client height - 84, set at every paint
  std::int32_t GraphWidth = 0;   // plot-area width: client width - 82, set at every paint
  std::int32_t MaxScore = 0;     // score at the top of the axis; <= 0 plots nothing
};

// Bits of the reference curve's constants: the extended values nearest
// 1/593, 1/3200 and 1/9.
inline constexpr long double K1 = 0xDD0833CDEC244358p-73L;
inline constexpr long double K2 = 0xA3D70A3D70A3D70Ap-75L;
inline constexpr long double K3 = 0xE38E38E38E38E38Ep-67L;

// Overwrites slots 1..540 with the reference curve for MaxScore, a parabola
// MaxScore * 25/9 * ((i/593)^2 + i/3200) whose running average ends just
// above MaxScore at turn 540. Does nothing when MaxScore <= 0.
void FillReferenceCurve(ChartState& chart);

// The grid: Count horizontal lines, Step pixels apart, upward from the zero line.
struct GridLines {
  std::int32_t Count;
  std::int32_t Step;
};
GridLines GridLinesFor(std::int32_t maxScore, std::int32_t graphHeight);

// Draws the grid in black across the whole client width.
void DrawGrid(const ChartState& chart, Canvas& canvas, int clientWidth);

// Sets the plot-area size from the client size, draws the grid, then the
// running average of slots 1, 2, ... in seriesColor, from the origin.
void FormPaint(ChartState& chart, Canvas& canvas, int clientWidth, int clientHeight, Color seriesColor);
