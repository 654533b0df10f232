#pragma once

#include "chart/score_chart.h"
#include "platform/drawing/canvas.h"

// The chart on a screen with more pixels than the window has units, at a
// pixel ratio r (1.5, 2, ...): the window's layout, the plot area and the
// grid keep their sizes in units, as the chart computes them, while each
// point of the curve falls on the screen pixel where its exact position
// lies, so the curve is as fine as the screen allows. Every line is
// LineWidth() pixels thick, grid lines and curve alike. At ratio 1 this is
// the chart's picture exactly.
class ScreenScale {
 public:
  explicit ScreenScale(double pixelRatio) : ratio_(pixelRatio) {}

  double Ratio() const { return ratio_; }
  // The screen pixel where a position in units falls.
  int PixelOf(long double units) const;
  // How many pixels a length of units covers: the size of the picture of a client area.
  int PixelsIn(int units) const;
  int LineWidth() const;

 private:
  double ratio_;
};

// PaintGrid at the screen's resolution, into a picture of
// PixelsIn(clientWidth) x PixelsIn(clientHeight) pixels.
void PaintGridOnScreen(ChartState& chart, Canvas& canvas, int clientWidth, int clientHeight, const ScreenScale& scale);

// DrawSeriesLine at the screen's resolution.
void DrawSeriesLineOnScreen(const ChartState& chart, const SeriesSlots& series, Canvas& canvas, Color color,
                            const ScreenScale& scale);

// FormPaint at the screen's resolution: the grid, then the line of ScoreSeries.
void PaintChartOnScreen(ChartState& chart, Canvas& canvas, int clientWidth, int clientHeight, Color seriesColor,
                        const ScreenScale& scale);

// The plot area's lowered frame at the screen's resolution.
void PaintPlotFrameOnScreen(Canvas& canvas, int clientWidth, int clientHeight, const ScreenScale& scale);

// The pixels the plot area takes at the screen's resolution, its frame
// included; the margins hide the rest of the picture.
Rect PlotAreaOnScreen(int clientWidth, int clientHeight, const ScreenScale& scale);
