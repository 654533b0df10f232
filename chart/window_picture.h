#pragma once

#include "platform/drawing/canvas.h"

// The main window frames its chart with bands 41 pixels wide on every side,
// in the button-face colour; the plot area inside them carries a lowered frame.
inline constexpr int kMarginWidth = 41;

// The square (or rectangle) the margins leave free, 41, 41, 458 x 458 at 540 x 540.
Rect PlotArea(int clientWidth, int clientHeight);

// The margin bands, in the button-face colour, over whatever was drawn.
void DrawMargins(Canvas& canvas, int clientWidth, int clientHeight);

// The margin bands and then the plot area's frame, over whatever was drawn.
void DrawMarginsAndFrame(Canvas& canvas, int clientWidth, int clientHeight);
