/*
 * Draws the frame as one unbroken path in two colours; since LineTo leaves out its end pixel, each
 * corner is painted once.
 */
#include "platform/drawing/bevel.h"

void PaintLoweredBox(Canvas& canvas, const Rect& rect) {
  const int right = rect.left + rect.width - 1;
  const int bottom = rect.top + rect.height - 1;
  canvas.SetPenColor(clBtnShadow);
  canvas.MoveTo(rect.left, bottom);
  canvas.LineTo(rect.left, rect.top);
  canvas.LineTo(right, rect.top);
  canvas.SetPenColor(clBtnHighlight);
  canvas.LineTo(right, bottom);
  canvas.LineTo(rect.left, bottom);
}
