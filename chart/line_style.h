#pragma once

#include <vector>

#include "chart/screen_scale.h"
#include "platform/drawing/canvas.h"

// How a line is dashed: lines that must share a colour differ by it.
enum class LineDash { Solid, Dashed, Dotted, DashDotted };

// The dashes after Solid, in the order lines take them.
inline constexpr int kLineDashes = 4;

// The pen's dashes for a line at the screen's scale: runs of 8 and 2 units
// drawn, 4 and 3 left out (none for a solid line).
DashPattern DashPixels(LineDash dash, const ScreenScale& scale);

// The pieces a legend's swatch is filled in, in the units of the swatch:
// the swatch whole for a solid line, else the runs its dashes draw along it,
// so that the legend shows each line as it is drawn.
std::vector<Rect> SwatchPieces(const Rect& swatch, LineDash dash);
