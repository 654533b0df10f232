#pragma once

#include "platform/drawing/canvas.h"

// Paints a lowered box frame along the rectangle's edges, one pixel wide:
// the shadow colour on the top and left, the highlight on the bottom and right.
void PaintLoweredBox(Canvas& canvas, const Rect& rect);
