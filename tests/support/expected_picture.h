#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "save/score_series.h"
#include "platform/drawing/image.h"

// Pictures the window should show, and their comparison, for the window tests.

// Where two pictures first differ, or "" when they are the same.
std::string FirstDifference(const Image& actual, const Image& expected);

// Draws the pictures the window should show at one pixel a unit, apart from
// the chart's own code: the grid, the running average, the points and the
// pixels of each line are worked out here from what the chart is to draw, so
// that a fault in the chart's code cannot hide in both.
class ExpectedPicture {
 public:
  ExpectedPicture(int width, int height);

  // The picture after a full repaint: erased, painted, framed.
  ExpectedPicture& Repainted(const SeriesSlots& series, std::int32_t maxScore, Color color);
  // A series' line alone, over the picture as it is, at the scale of the last paint.
  ExpectedPicture& Line(const SeriesSlots& series, Color color);
  // The plot area's frame painted again, as a full repaint ends.
  ExpectedPicture& Framed();
  // A direct paint over the picture as it is: the grid, then the line.
  ExpectedPicture& PaintedOver(const SeriesSlots& series, std::int32_t maxScore, Color color);

  const Image& Picture() const { return image_; }

 private:
  Image image_;
  std::int32_t maxScore_ = 0;
};

// The reference curve's slots for a maximum score, worked out here.
SeriesSlots ReferenceCurve(std::int32_t maxScore);
// Slots 0, 1, ... hold the scores; the rest are 0.
SeriesSlots SeriesOf(const std::vector<std::int32_t>& scores);
