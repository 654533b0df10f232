#include "tests/support/expected_picture.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMargin = 41;
constexpr Color kShadow{160, 160, 160};
constexpr Color kHighlight{255, 255, 255};

void SetPixelInside(Image& image, long long x, long long y, Color color) {
  if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height()) {
    image.SetPixel(static_cast<int>(x), static_cast<int>(y), color);
  }
}

// A one-pixel line without its end pixel: pixel k (from 0) lies k steps from
// the start along the axis the line runs furthest on, and k * (other
// distance) / (that distance) steps along the other, rounded to the nearest
// whole step, halves away from the start. Only the steps inside the picture
// are walked.
void DrawLine(Image& image, Point from, Point to, Color color) {
  const long long dx = static_cast<long long>(to.x) - from.x;
  const long long dy = static_cast<long long>(to.y) - from.y;
  const bool alongY = std::llabs(dy) > std::llabs(dx);
  const long long major = alongY ? dy : dx;
  const long long minor = alongY ? dx : dy;
  const long long length = std::llabs(major);
  const long long majorStart = alongY ? from.y : from.x;
  const long long limit = alongY ? image.Height() : image.Width();
  const long long sign = major < 0 ? -1 : 1;
  for (long long k = 0; k < length; ++k) {
    const long long along = majorStart + sign * k;
    if (sign > 0 ? along >= limit : along < 0) break;
    if (sign > 0 ? along < 0 : along >= limit) continue;
    const long long across = (2 * k * std::llabs(minor) + length) / (2 * length) * (minor < 0 ? -1 : 1);
    if (alongY) {
      SetPixelInside(image, from.x + across, along, color);
    } else {
      SetPixelInside(image, along, from.y + across, color);
    }
  }
}

std::int32_t GraphWidthOf(const Image& image) { return image.Width() - 82; }
std::int32_t GraphHeightOf(const Image& image) { return image.Height() - 84; }
std::int32_t ZeroLineOf(const Image& image) { return GraphHeightOf(image) + kMargin; }

// Count = MaxScore div 1000 + 1 lines, Step = GraphHeight / MaxScore * 1000
// pixels apart (truncated), upward from the zero line, across the whole width.
void DrawGrid(Image& image, std::int32_t maxScore) {
  const std::int32_t count = maxScore / 1000 + 1;
  long long step = 0;
  if (maxScore > 0) step = static_cast<long long>(static_cast<long double>(GraphHeightOf(image)) / maxScore * 1000);
  for (long long k = 0; k < count; ++k) {
    const long long y = ZeroLineOf(image) - k * step;
    if (y < 0 || (step == 0 && k > 0)) break;
    for (int x = 0; x < image.Width(); ++x) SetPixelInside(image, x, y, clBlack);
  }
}

// From the origin through the running average of turn 1, 2, ... (its sum
// and average kept as doubles, worked out in extended precision), until turn
// 540 or a zero slot from turn 20 on. No line without a positive scale.
void DrawSeries(Image& image, const SeriesSlots& series, std::int32_t maxScore, Color color) {
  if (maxScore <= 0) return;
  const long double perScore = static_cast<long double>(GraphHeightOf(image)) / maxScore;
  Point from{kMargin, ZeroLineOf(image)};
  double sum = 0;
  for (int turn = 1; turn <= 540; ++turn) {
    if (turn >= 20 && series[turn] == 0) break;
    sum = static_cast<double>(static_cast<long double>(sum) + series[turn]);
    const double average = static_cast<double>(static_cast<long double>(sum) / turn);
    const double height = static_cast<double>(perScore * average);
    const Point to{turn * GraphWidthOf(image) / 540 + kMargin,
                   static_cast<std::int32_t>(static_cast<long long>(static_cast<long double>(ZeroLineOf(image)) - height))};
    DrawLine(image, from, to, color);
    from = to;
  }
}

}  // namespace

std::string FirstDifference(const Image& actual, const Image& expected) {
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

ExpectedPicture::ExpectedPicture(int width, int height) : image_(width, height, clWindow) {}

ExpectedPicture& ExpectedPicture::Repainted(const SeriesSlots& series, std::int32_t maxScore, Color color) {
  image_.FillRect({0, 0, image_.Width(), image_.Height()}, clWindow);
  PaintedOver(series, maxScore, color);
  return Framed();
}

// The shadow up the left column and along the top row, the highlight down
// the right column and along the bottom row from the second column on.
ExpectedPicture& ExpectedPicture::Framed() {
  const int right = image_.Width() - kMargin - 1;
  const int bottom = image_.Height() - kMargin - 1;
  for (int y = kMargin; y <= bottom; ++y) SetPixelInside(image_, kMargin, y, kShadow);
  for (int x = kMargin; x < right; ++x) SetPixelInside(image_, x, kMargin, kShadow);
  for (int y = kMargin; y < bottom; ++y) SetPixelInside(image_, right, y, kHighlight);
  for (int x = kMargin + 1; x <= right; ++x) SetPixelInside(image_, x, bottom, kHighlight);
  return *this;
}

ExpectedPicture& ExpectedPicture::PaintedOver(const SeriesSlots& series, std::int32_t maxScore, Color color) {
  maxScore_ = maxScore;
  DrawGrid(image_, maxScore);
  DrawSeries(image_, series, maxScore, color);
  return *this;
}

ExpectedPicture& ExpectedPicture::Line(const SeriesSlots& series, Color color) {
  DrawSeries(image_, series, maxScore_, color);
  return *this;
}

// MaxScore * 25/9 * ((i/593)^2 + i/3200), in extended precision in the
// order the chart takes, with the extended values nearest 1/593, 1/3200 and
// 1/9 for the fractions, and truncated.
SeriesSlots ReferenceCurve(std::int32_t maxScore) {
  SeriesSlots slots{};
  if (maxScore <= 0) return slots;
  const long double ninth = 1.0L / 9;
  for (int i = 1; i <= 540; ++i) {
    const long double a = i * (1.0L / 593);
    const long double s = (a * a + i * (1.0L / 3200)) * maxScore * 25 * ninth;
    slots[i] = static_cast<std::int32_t>(static_cast<long long>(s));
  }
  return slots;
}

SeriesSlots SeriesOf(const std::vector<std::int32_t>& scores) {
  SeriesSlots series{};
  for (std::size_t i = 0; i < scores.size() && i < series.size(); ++i) series[i] = scores[i];
  return series;
}
