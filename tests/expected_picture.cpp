/*
 * Draws the picture a window test expects step by step into one image, and names the first pixel
 * where two pictures differ. The canvas paints into that image, and the chart state keeps the
 * series and top score of the last PaintedOver, so a Line drawn after it uses that scale. The
 * painting methods return the object itself, so that calls can be chained.
 */
#include "tests/expected_picture.h"

#include "chart/window_picture.h"
#include "platform/drawing/bevel.h"

std::string FirstDifference(const Image& actual, const Image& expected) {
  // Sizes come first: the loops below read both pictures at the same coordinates, bounded by the
  // actual one alone.
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    return "size " + std::to_string(actual.Width()) + "x" + std::to_string(actual.Height()) + ", expected " +
           std::to_string(expected.Width()) + "x" + std::to_string(expected.Height());
  }
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      if (actual.PixelAt(x, y) != expected.PixelAt(x, y)) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + ToHex(actual.PixelAt(x, y)) +
               ", expected " + ToHex(expected.PixelAt(x, y));
      }
    }
  }
  return "";
}

// The canvas is built on image_, so image_ has to stay declared before it in the class.
ExpectedPicture::ExpectedPicture(int width, int height) : image_(width, height, clWindow), canvas_(image_) {}

ExpectedPicture& ExpectedPicture::Repainted(const SeriesSlots& series, std::int32_t maxScore, Color color) {
  // PaintedOver does not erase by itself; without this fill, earlier lines could stay visible.
  image_.FillRect({0, 0, image_.Width(), image_.Height()}, clWindow);
  PaintedOver(series, maxScore, color);
  return Framed();
}

ExpectedPicture& ExpectedPicture::Framed() {
  PaintLoweredBox(canvas_, PlotArea(image_.Width(), image_.Height()));
  return *this;
}

ExpectedPicture& ExpectedPicture::PaintedOver(const SeriesSlots& series, std::int32_t maxScore, Color color) {
  chart_.ScoreSeries = series;
  chart_.MaxScore = maxScore;
  FormPaint(chart_, canvas_, image_.Width(), image_.Height(), color);
  return *this;
}

ExpectedPicture& ExpectedPicture::Line(const SeriesSlots& series, Color color) {
  DrawSeriesLine(chart_, series, canvas_, color);
  return *this;
}

SeriesSlots ReferenceCurve(std::int32_t maxScore) {
  ChartState chart;
  chart.MaxScore = maxScore;
  FillReferenceCurve(chart);
  return chart.ScoreSeries;
}

SeriesSlots SeriesOf(const std::vector<std::int32_t>& scores) {
  SeriesSlots series{};
  // Scores past the last slot are dropped.
  for (std::size_t i = 0; i < scores.size() && i < series.size(); ++i) series[i] = scores[i];
  return series;
}
