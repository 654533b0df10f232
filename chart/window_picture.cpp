/*
 * Lays out the plot area inside the margins and paints the bands and frame around it, with
 * PlotArea as the one source of that rectangle.
 */
#include "chart/window_picture.h"

#include "platform/drawing/bevel.h"

Rect PlotArea(int clientWidth, int clientHeight) {
  return {kMarginWidth, kMarginWidth, clientWidth - 2 * kMarginWidth, clientHeight - 2 * kMarginWidth};
}

void DrawMargins(Canvas& canvas, int clientWidth, int clientHeight) {
  const Rect plot = PlotArea(clientWidth, clientHeight);
  canvas.FillRect({0, 0, clientWidth, kMarginWidth}, clBtnFace);
  canvas.FillRect({0, clientHeight - kMarginWidth, clientWidth, kMarginWidth}, clBtnFace);
  // The top and bottom bands already cover the corners, so the side bands span only the plot's
  // height.
  canvas.FillRect({0, kMarginWidth, kMarginWidth, plot.height}, clBtnFace);
  canvas.FillRect({clientWidth - kMarginWidth, kMarginWidth, kMarginWidth, plot.height}, clBtnFace);
}

void DrawMarginsAndFrame(Canvas& canvas, int clientWidth, int clientHeight) {
  DrawMargins(canvas, clientWidth, clientHeight);
  PaintLoweredBox(canvas, PlotArea(clientWidth, clientHeight));
}
