#include "chart/score_chart.h"

#include <algorithm>


void FillReferenceCurve(ChartState& chart) {
  if (chart.MaxScore <= 0) return;
  // Each step in extended precision and in this order: the last bits of the
  // slots depend on it (K3 in place of a division by 9 among them).
  for (int i = 1; i <= kLastTurn; ++i) {
    const Extended a = i * K1;
    const Extended b = i * K1;
    const Extended p = a * b;
    const Extended q = i * K2;
    Extended s = p + q;
    s = s * chart.MaxScore;
    s = s * 25;
    s = s * K3;
    chart.ScoreSeries[i] = TruncToInt32(s);
  }
}

GridLines GridLinesFor(std::int32_t maxScore, std::int32_t graphHeight) {
  GridLines grid{maxScore / 1000 + 1, 0};
  if (maxScore > 0) {
    const Extended q = static_cast<Extended>(graphHeight) / maxScore;
    const Extended p = q * 1000;  // kept in extended: it can fall just below a whole number
    grid.Step = TruncToInt32(p);
  }
  return grid;
}

void DrawGrid(const ChartState& chart, Canvas& canvas, int clientWidth) {
  const GridLines grid = GridLinesFor(chart.MaxScore, chart.GraphHeight);
  // With a step of 0 every line lies on the zero line, and drawing it again
  // changes no pixel: one line gives the same picture as millions.
  const std::int32_t distinctRows = grid.Step == 0 ? std::min(grid.Count, 1) : grid.Count;
  canvas.SetPenColor(clBlack);
  std::int32_t y = ZeroLineY(chart);
  for (std::int32_t k = 1; k <= distinctRows; ++k) {
    canvas.MoveTo(0, y);
    canvas.LineTo(clientWidth, y);
    y -= grid.Step;
  }
}

void PaintGrid(ChartState& chart, Canvas& canvas, int clientWidth, int clientHeight) {
  chart.GraphHeight = clientHeight - 84;
  chart.GraphWidth = clientWidth - 82;
  DrawGrid(chart, canvas, clientWidth);
}

void DrawSeriesLine(const ChartState& chart, const SeriesSlots& series, Canvas& canvas, Color color) {
  canvas.SetPenColor(color);
  canvas.MoveTo(kPlotOrigin, ZeroLineY(chart));
  if (chart.MaxScore <= 0) return;
  const Extended q = static_cast<Extended>(chart.GraphHeight) / chart.MaxScore;
  ForEachRunningAverage(series, [&](int i, double average) {
    const double t = static_cast<double>(q * average);
    const std::int32_t y = TruncToInt32(static_cast<Extended>(ZeroLineY(chart)) - t);
    const std::int32_t x = (i * chart.GraphWidth) / kLastTurn + kPlotOrigin;
    canvas.LineTo(x, y);
  });
}

void FormPaint(ChartState& chart, Canvas& canvas, int clientWidth, int clientHeight, Color seriesColor) {
  PaintGrid(chart, canvas, clientWidth, clientHeight);
  DrawSeriesLine(chart, chart.ScoreSeries, canvas, seriesColor);
}
