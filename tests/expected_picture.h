#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/score_chart.h"
#include "platform/drawing/image.h"
#include "platform/drawing/raster_canvas.h"

// Pictures the window should show, and their comparison, for the window tests.

// Where two pictures first differ, or "" when they are the same.
std::string FirstDifference(const Image& actual, const Image& expected);

// Builds the pictures the window should show with the chart's own code.
class ExpectedPicture {
 public:
  ExpectedPicture(int width, int height);

  // The picture after a full repaint: erased, painted, framed.
  ExpectedPicture& Repainted(const SeriesSlots& series, std::int32_t maxScore, Color color);
  // A series' line alone, over the picture as it is, at the scale of the last paint.
  ExpectedPicture& Line(const SeriesSlots& series, Color color);
  // The plot area's frame painted again, as a full repaint ends.
  ExpectedPicture& Framed();
  // A direct paint over the picture as it is.
  ExpectedPicture& PaintedOver(const SeriesSlots& series, std::int32_t maxScore, Color color);

  const Image& Picture() const { return image_; }

 private:
  Image image_;
  RasterCanvas canvas_;
  ChartState chart_;
};

SeriesSlots ReferenceCurve(std::int32_t maxScore);
// Slots 0, 1, ... hold the scores; the rest are 0.
SeriesSlots SeriesOf(const std::vector<std::int32_t>& scores);
