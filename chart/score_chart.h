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

// The x of turn 0, and the y of MaxScore.
inline constexpr int kPlotOrigin = 41;
// The turn at the right-hand edge of the chart.
inline constexpr int kLastTurn = 540;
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

// The y of the zero line.
inline std::int32_t ZeroLineY(const ChartState& chart) { return chart.GraphHeight + kPlotOrigin; }

// Sets the plot-area size from the client size and draws the grid: what
// every paint draws before its lines.
void PaintGrid(ChartState& chart, Canvas& canvas, int clientWidth, int clientHeight);

// Draws a series' running average in `color`, from the origin, at the scale
// and plot size of the chart; nothing but the pen moves when MaxScore <= 0.
void DrawSeriesLine(const ChartState& chart, const SeriesSlots& series, Canvas& canvas, Color color);

// PaintGrid, then the line of ScoreSeries in seriesColor.
void FormPaint(ChartState& chart, Canvas& canvas, int clientWidth, int clientHeight, Color seriesColor);
