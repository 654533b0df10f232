#include "chart/screen_scale.h"

#include <algorithm>
#include <cmath>

namespace {

// A product a hair off a whole number counts as that number: ratios such as
// 1.15 or 7/6 are not exact in binary, so 540 units at 1.15 come out a hair
// below their 621 pixels.
constexpr long double kSlack = 1e-6L;
static_assert(static_cast<double>(kSlack) == 1e-6);

// A pixel farther off than this lies off any screen and is held there: a
// line towards it runs across the screen as it would, and an int holds it.
constexpr long double kFarthestPixel = 1 << 30;

}  // namespace

int ScreenScale::PixelOf(long double units) const {
  return static_cast<int>(std::clamp(std::floor(units * ratio_ + kSlack), -kFarthestPixel, kFarthestPixel));
}

Point ScreenScale::PixelOf(const ChartPoint& point) const {
  if (ratio_ == 1) return point.units;
  return {PixelOf(point.exactX), PixelOf(point.exactY)};
}

int ScreenScale::PixelsIn(int units) const {
  return static_cast<int>(std::ceil(static_cast<long double>(units) * ratio_ - kSlack));
}

int ScreenScale::UnitsIn(int pixels) const {
  return static_cast<int>(std::ceil(pixels / ratio_ - static_cast<double>(kSlack)));
}

int ScreenScale::LineWidth() const { return std::max(1, static_cast<int>(std::floor(ratio_ + 0.5))); }
