#pragma once

#include <cstdint>

#include "chart/extended.h"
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

// The y of the zero line, and the x of turn 0 and the y of MaxScore.
inline std::int32_t ZeroLineY(const ChartState& chart) { return chart.GraphHeight + 41; }
inline constexpr int kPlotOrigin = 41;
inline constexpr int kLastTurn = 540;

// The points of the running average of slots 1, 2, ... of a series as
// FormPaint draws them, for the scale and plot-area size the chart holds: plot(i, height) for each
// turn i drawn, in order, where height is the average's height above the
// zero line in pixels. A zero slot from turn 20 on ends the line (earlier
// ones are plotted and pull the average down); so does MaxScore <= 0.
template <typename Plot>
void ForEachAveragePoint(const ChartState& chart, const SeriesSlots& series, Plot&& plot) {
  constexpr int kAlwaysPlotted = 20;
  double sum = 0;
  for (int i = 1; i <= kLastTurn; ++i) {
    const std::int32_t slot = series[i];
    if (i >= kAlwaysPlotted && slot == 0) break;
    sum = static_cast<double>(static_cast<Extended>(sum) + slot);
    const double average = static_cast<double>(static_cast<Extended>(sum) / i);
    if (chart.MaxScore <= 0) break;
    const Extended q = static_cast<Extended>(chart.GraphHeight) / chart.MaxScore;
    plot(i, static_cast<double>(q * average));
  }
}
