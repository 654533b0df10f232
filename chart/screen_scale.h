#pragma once

#include "platform/drawing/canvas.h"

// A point as the chart places it: in whole units, as the chart's own
// arithmetic gives it (truncating toward zero), and where it lies exactly.
struct ChartPoint {
  Point units;
  long double exactX = 0;
  long double exactY = 0;
};

// A screen with more pixels than the window has units, at a pixel ratio r
// (1.5, 2, ...): the window's layout keeps its sizes in units, and each
// position in units falls on the screen pixel where it lies. At ratio 1 a
// pixel is a unit. Every line is LineWidth() pixels thick.
class ScreenScale {
 public:
  explicit ScreenScale(double pixelRatio) : ratio_(pixelRatio) {}

  // The screen pixel where a position in units falls, held 2^30 pixels off
  // where it lies farther, off any screen.
  int PixelOf(long double units) const;
  // The screen pixel of a point of the chart: at one pixel a unit, the
  // chart's own point; on a finer screen, the pixel where its exact position
  // falls, so that a line is as fine as the screen allows.
  Point PixelOf(const ChartPoint& point) const;
  // How many pixels a length of units covers: the size of the picture of a client area.
  int PixelsIn(int units) const;
  // The client area's size in units for its size in pixels: enough units to
  // cover every pixel, so that the picture and the margins leave no pixel bare.
  int UnitsIn(int pixels) const;
  int LineWidth() const;

 private:
  double ratio_;
};
