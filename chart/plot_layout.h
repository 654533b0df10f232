#pragma once

#include <cstdint>

#include "chart/chart_axes.h"
#include "chart/screen_scale.h"
#include "platform/drawing/canvas.h"

// The grid: Count horizontal lines, Step pixels apart, upward from the zero line.
struct GridLines {
  std::int32_t Count;
  std::int32_t Step;
};
// Count = maxScore div 1000 + 1; Step = graphHeight / maxScore * 1000 in
// extended precision, truncated (none for maxScore <= 0).
GridLines GridLinesFor(std::int32_t maxScore, std::int32_t graphHeight);

// Where the chart lies in a client area, in units: margin bands of kMargin
// on every side frame the plot area (the left and bottom ones wider while
// they hold a view's labels or a legend that needs more room), and the scales run from turn 0 on the
// plot area's left edge to turn 540 on its right, and from score 0 on the
// zero line up to MaxScore on its top edge. Every paint takes the layout of
// the client area as it is at that moment.
struct PlotLayout {
  // The margin bands' width on every side of the plot area: turn 0 lies
  // this far right of the client area's left edge, MaxScore this far below its top.
  static constexpr int kMargin = 41;

  PlotLayout() = default;
  PlotLayout(int clientWidth, int clientHeight, std::int32_t maxScore, int leftMargin = kMargin,
             int bottomMargin = kMargin, int rightMargin = kMargin);

  int ClientWidth = 0;
  int ClientHeight = 0;
  // The left, bottom and right bands' widths: turn 0 lies LeftMargin right
  // of the client area's left edge.
  int LeftMargin = kMargin;
  int BottomMargin = kMargin;
  int RightMargin = kMargin;
  // The plot area's width: turn 540 lies this far right of turn 0.
  std::int32_t GraphWidth = 0;
  // MaxScore lies this far above the zero line, which lies two rows above
  // the bottom margin (the plot area's frame takes the lower one).
  std::int32_t GraphHeight = 0;
  // The score at the top of the axis; <= 0 plots nothing.
  std::int32_t MaxScore = 0;

  // The area the margins leave free: 41, 41, 458 x 458 in a client area of
  // 540 x 540 with margins of 41.
  Rect PlotArea() const;
  // The pixels the plot area takes on a screen of that scale, its frame included.
  Rect PlotAreaOn(const ScreenScale& scale) const;
  std::int32_t ZeroLineY() const { return GraphHeight + kMargin; }
  // The plot's box for axes of other scales (the fitted view's).
  GraphBox Box() const;
  GridLines Grid() const { return GridLinesFor(MaxScore, GraphHeight); }

  // The chart's own axes over the plot: turn 540 at its right-hand edge,
  // MaxScore at its top, each point worked out as the chart's pixels depend
  // on (whole units truncated toward zero, far values cut to 32 bits).
  // Only for MaxScore > 0.
  ChartAxes Axes() const { return ChartAxes(Box(), kLastTurn, MaxScore, FarValues::CutTo32Bits); }
};
