/*
 * Turns a line's dash style into lengths, for the pen in pixels and for a legend swatch in units.
 * Both read one table of runs, drawn and left out in turn, so the legend matches the chart.
 */
#include "chart/line_style.h"

#include <algorithm>

namespace {

// The dashes in units, drawn and left out in turn.
std::vector<int> DashUnits(LineDash dash) {
  switch (dash) {
    case LineDash::Solid:
      return {};
    case LineDash::Dashed:
      return {8, 4};
    case LineDash::Dotted:
      return {2, 3};
    case LineDash::DashDotted:
      return {8, 3, 2, 3};
  }
  return {};
}

}  // namespace

DashPattern DashPixels(LineDash dash, const ScreenScale& scale) {
  DashPattern pixels;
  // Subtracting PixelOf(0) leaves a pure length, and the floor of 1 keeps a run from vanishing at
  // small scales.
  for (const int units : DashUnits(dash)) pixels.push_back(std::max(1, scale.PixelOf(units) - scale.PixelOf(0)));
  return pixels;
}

std::vector<Rect> SwatchPieces(const Rect& swatch, LineDash dash) {
  const std::vector<int> units = DashUnits(dash);
  if (units.empty()) return {swatch};
  std::vector<Rect> pieces;
  int x = 0;
  for (std::size_t k = 0; x < swatch.width; k = (k + 1) % units.size()) {
    // The last run is cut at the swatch's end: Dashed over a width of 14 gives pieces of 8 at 0
    // and 2 at 12.
    const int length = std::min(units[k], swatch.width - x);
    if (k % 2 == 0) pieces.push_back({swatch.left + x, swatch.top, length, swatch.height});
    x += units[k];
  }
  return pieces;
}
