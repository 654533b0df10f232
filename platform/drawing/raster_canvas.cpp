#include "platform/drawing/raster_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "platform/drawing/label_font.h"

namespace {

// Wide enough for 2 * step * delta with steps and deltas of 33 bits.
__extension__ typedef __int128 WideInt;

}  // namespace

bool RasterCanvas::DashDraws(long long along) const {
  const long long period = std::accumulate(dash_.begin(), dash_.end(), 0LL);
  if (period <= 0) return true;
  long long within = along % period;
  for (std::size_t k = 0; k < dash_.size(); ++k) {
    if (within < dash_[k]) return k % 2 == 0;
    within -= dash_[k];
  }
  return true;
}

// A line is walked along its major axis (the one it moves furthest along),
// one pixel per step; pixel k (k = 0 .. length - 1, the end pixel excluded)
// lies k steps from the start on that axis and round(k * minor / major)
// steps on the other, halves rounded away from the start. The offset is
// computed directly at the first step inside the image and then advanced
// with the usual error term, so steps outside the image cost nothing.
void RasterCanvas::LineTo(int x, int y) {
  const Point from = current_;
  current_ = {x, y};
  const long long walked = walked_;
  walked_ += std::max(std::llabs(static_cast<long long>(x) - from.x), std::llabs(static_cast<long long>(y) - from.y));
  for (int dy = 0; dy < width_; ++dy) {
    for (int dx = 0; dx < width_; ++dx) DrawSegment({from.x + dx, from.y + dy}, {x + dx, y + dy}, walked);
  }
}

void RasterCanvas::DrawSegment(Point from, Point to, long long walkedBefore) {
  const int x = to.x;
  const int y = to.y;
  const long long dx = static_cast<long long>(x) - from.x;
  const long long dy = static_cast<long long>(y) - from.y;
  const bool steep = std::llabs(dy) > std::llabs(dx);
  const long long majorStart = steep ? from.y : from.x;
  const long long minorStart = steep ? from.x : from.y;
  const long long majorDelta = steep ? dy : dx;
  const long long minorDelta = steep ? dx : dy;
  const long long majorLength = std::llabs(majorDelta);
  const long long minorLength = std::llabs(minorDelta);
  const int majorSign = majorDelta < 0 ? -1 : 1;
  const int minorSign = minorDelta < 0 ? -1 : 1;
  const long long majorLimit = steep ? image_.Height() : image_.Width();
  const long long minorLimit = steep ? image_.Width() : image_.Height();
  if (majorLength == 0) return;

  // The steps whose major coordinate lies inside the image.
  long long first = 0;
  long long last = majorLength - 1;
  if (majorSign > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorLimit - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorLimit - 1));
    last = std::min(last, majorStart);
  }
  if (first > last) return;

  // Minor offset at step k: floor((2 k minorLength + majorLength) / (2 majorLength)).
  const long long denominator = 2 * majorLength;
  const WideInt numerator = static_cast<WideInt>(2) * first * minorLength + majorLength;
  long long offset = static_cast<long long>(numerator / denominator);
  long long remainder = static_cast<long long>(numerator % denominator);
  for (long long k = first; k <= last; ++k) {
    const long long minor = minorStart + minorSign * offset;
    if (minor >= 0 && minor < minorLimit && DashDraws(walkedBefore + k)) {
      const int major = static_cast<int>(majorStart + majorSign * k);
      if (steep) {
        image_.SetPixel(static_cast<int>(minor), major, pen_);
      } else {
        image_.SetPixel(major, static_cast<int>(minor), pen_);
      }
    }
    remainder += 2 * minorLength;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    }
  }
}

void RasterCanvas::DrawText(int x, int top, int height, const std::string& text, Color color, TextAnchor anchor) {
  const double zoom = std::max(1.0, static_cast<double>(height) / kLabelFontHeight);
  const int width = ScaledLength(LabelTextWidth(text), zoom);
  const int left = anchor == TextAnchor::Start ? x : anchor == TextAnchor::Middle ? x - width / 2 : x - width;
  DrawLabelText(image_, left, top + (height - ScaledLength(kLabelFontHeight, zoom)) / 2, text, color, zoom);
}
