#include "chart/plot_layout.h"

#include "chart/extended.h"

namespace {

// The zero line lies this many rows above the bottom margin: the frame's
// bottom row, and the row above it.
constexpr int kRowsBelowZeroLine = 2;

}  // namespace

GridLines GridLinesFor(std::int32_t maxScore, std::int32_t graphHeight) {
  GridLines grid{maxScore / 1000 + 1, 0};
  if (maxScore > 0) {
    const Extended q = static_cast<Extended>(graphHeight) / maxScore;
    const Extended p = q * 1000;  // kept in extended: it can fall just below a whole number
    grid.Step = TruncToInt32(p);
  }
  return grid;
}

PlotLayout::PlotLayout(int clientWidth, int clientHeight, std::int32_t maxScore, int leftMargin, int bottomMargin,
                       int rightMargin)
    : ClientWidth(clientWidth),
      ClientHeight(clientHeight),
      LeftMargin(leftMargin),
      BottomMargin(bottomMargin),
      RightMargin(rightMargin),
      GraphWidth(clientWidth - leftMargin - rightMargin),
      GraphHeight(clientHeight - kMargin - bottomMargin - kRowsBelowZeroLine),
      MaxScore(maxScore) {}

Rect PlotLayout::PlotArea() const {
  return {LeftMargin, kMargin, ClientWidth - LeftMargin - RightMargin, ClientHeight - kMargin - BottomMargin};
}

// From the pixel of the area's first unit to the end of the frame's line
// along its last, as thick as the scale's lines.
Rect PlotLayout::PlotAreaOn(const ScreenScale& scale) const {
  const Rect plot = PlotArea();
  const int left = scale.PixelOf(plot.left);
  const int top = scale.PixelOf(plot.top);
  const int right = scale.PixelOf(plot.left + plot.width - 1) + scale.LineWidth();
  const int bottom = scale.PixelOf(plot.top + plot.height - 1) + scale.LineWidth();
  return {left, top, right - left, bottom - top};
}

GraphBox PlotLayout::Box() const { return {LeftMargin, ZeroLineY(), GraphWidth, GraphHeight}; }
