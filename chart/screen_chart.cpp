#include "chart/screen_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/window_picture.h"
#include "platform/drawing/bevel.h"

namespace {

// Positions a hair below a whole pixel count as that pixel: ratios such as
// 1.25 or 7/6 are not exact in binary.
constexpr long double kSlack = 1e-6L;

// A polyline as thick as the scale's lines: the one-pixel polyline drawn
// again at every offset of a square of that size, which stamps the square
// at each of its pixels.
void ThickPolyline(Canvas& canvas, const std::vector<Point>& points, int width) {
  for (int dy = 0; dy < width; ++dy) {
    for (int dx = 0; dx < width; ++dx) {
      canvas.MoveTo(points.front().x + dx, points.front().y + dy);
      for (std::size_t k = 1; k < points.size(); ++k) canvas.LineTo(points[k].x + dx, points[k].y + dy);
    }
  }
}

}  // namespace

int ScreenScale::PixelOf(long double units) const {
  return static_cast<int>(std::floor(units * ratio_ + kSlack));
}

int ScreenScale::PixelsIn(int units) const {
  return static_cast<int>(std::ceil(static_cast<long double>(units) * ratio_ - kSlack));
}

int ScreenScale::LineWidth() const { return std::max(1, static_cast<int>(std::floor(ratio_ + 0.5))); }

void PaintGridOnScreen(ChartState& chart, Canvas& canvas, int clientWidth, int clientHeight, const ScreenScale& scale) {
  if (scale.Ratio() == 1) {
    PaintGrid(chart, canvas, clientWidth, clientHeight);
    return;
  }
  chart.GraphHeight = clientHeight - 84;
  chart.GraphWidth = clientWidth - 82;
  const GridLines grid = GridLinesFor(chart.MaxScore, chart.GraphHeight);
  const std::int32_t distinctRows = grid.Step == 0 ? std::min(grid.Count, 1) : grid.Count;
  std::int32_t y = ZeroLineY(chart);
  for (std::int32_t k = 1; k <= distinctRows; ++k) {
    canvas.FillRect({0, scale.PixelOf(y), scale.PixelsIn(clientWidth), scale.LineWidth()}, clBlack);
    y -= grid.Step;
  }
}

// Turn i lies at 41 + i * GraphWidth / 540 units, before the division
// truncates, and the average at its exact height above the zero line.
void DrawSeriesLineOnScreen(const ChartState& chart, const SeriesSlots& series, Canvas& canvas, Color color,
                            const ScreenScale& scale) {
  if (scale.Ratio() == 1) {
    DrawSeriesLine(chart, series, canvas, color);
    return;
  }
  if (chart.MaxScore <= 0) return;
  const Extended q = static_cast<Extended>(chart.GraphHeight) / chart.MaxScore;
  std::vector<Point> points{{scale.PixelOf(kPlotOrigin), scale.PixelOf(ZeroLineY(chart))}};
  ForEachRunningAverage(series, [&](int i, double average) {
    const double t = static_cast<double>(q * average);
    const Extended x = kPlotOrigin + static_cast<Extended>(i) * chart.GraphWidth / kLastTurn;
    points.push_back({scale.PixelOf(x), scale.PixelOf(static_cast<Extended>(ZeroLineY(chart)) - t)});
  });
  canvas.SetPenColor(color);
  ThickPolyline(canvas, points, scale.LineWidth());
}

void PaintChartOnScreen(ChartState& chart, Canvas& canvas, int clientWidth, int clientHeight, Color seriesColor,
                        const ScreenScale& scale) {
  PaintGridOnScreen(chart, canvas, clientWidth, clientHeight, scale);
  DrawSeriesLineOnScreen(chart, chart.ScoreSeries, canvas, seriesColor, scale);
}

// The frame's one-unit lines, each a band as thick as the scale's lines:
// the shadow along the top and the left, the highlight along the bottom and
// the right, meeting at the corners as the one-pixel frame does.
void PaintPlotFrameOnScreen(Canvas& canvas, int clientWidth, int clientHeight, const ScreenScale& scale) {
  const Rect plot = PlotArea(clientWidth, clientHeight);
  if (scale.Ratio() == 1) {
    PaintLoweredBox(canvas, plot);
    return;
  }
  const int width = scale.LineWidth();
  const int left = scale.PixelOf(plot.left);
  const int top = scale.PixelOf(plot.top);
  const int right = scale.PixelOf(plot.left + plot.width - 1);
  const int bottom = scale.PixelOf(plot.top + plot.height - 1);
  canvas.FillRect({left, top, right - left, width}, clBtnShadow);
  canvas.FillRect({left, top, width, bottom + width - top}, clBtnShadow);
  canvas.FillRect({right, top, width, bottom - top}, clBtnHighlight);
  const int afterLeft = scale.PixelOf(plot.left + 1);
  canvas.FillRect({afterLeft, bottom, right + width - afterLeft, width}, clBtnHighlight);
}

Rect PlotAreaOnScreen(int clientWidth, int clientHeight, const ScreenScale& scale) {
  const Rect plot = PlotArea(clientWidth, clientHeight);
  const int left = scale.PixelOf(plot.left);
  const int top = scale.PixelOf(plot.top);
  const int right = scale.PixelOf(plot.left + plot.width - 1) + scale.LineWidth();
  const int bottom = scale.PixelOf(plot.top + plot.height - 1) + scale.LineWidth();
  return {left, top, right - left, bottom - top};
}
