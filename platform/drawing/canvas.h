#pragma once

#include <string>
#include <vector>

#include "platform/drawing/color.h"

struct Point {
  int x = 0;
  int y = 0;

  friend constexpr bool operator==(Point, Point) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Where a line of text lies against its x: it starts there, is centred on
// it, or ends there.
enum class TextAnchor { Start, Middle, End };

// A pen's dashes: the lengths in pixels of the runs drawn and left out in
// turn, counted along each polyline from its MoveTo; none for a solid line.
using DashPattern = std::vector<int>;

// A drawing surface with a pen: a colour, its dashes, its width and a
// current point. A line one pixel wide leaves out its end pixel, so a
// polyline draws each joint once; a wider one covers the pixels of the
// one-pixel line stamped with a square of its width, each square reaching
// right of and below its pixel.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetPenColor(Color color) = 0;
  virtual void SetPenDash(const DashPattern& dash) = 0;
  // The pen's width in pixels, 1 at first.
  virtual void SetPenWidth(int width) = 0;
  // Makes (x, y) the current point without drawing.
  virtual void MoveTo(int x, int y) = 0;
  // Draws from the current point towards (x, y), leaving out (x, y) itself,
  // which becomes the current point.
  virtual void LineTo(int x, int y) = 0;
  // Fills the rectangle, pen untouched.
  virtual void FillRect(const Rect& rect, Color color) = 0;
  // Names the lines drawn from now on, empty for none: whose line it is, for
  // a drawing that shows it on hover. A canvas of pixels has no use for it.
  virtual void SetTitle(const std::string& title) { static_cast<void>(title); }
  // Writes one line of text in the colour, its line `height` pixels tall
  // from `top`, anchored at x.
  virtual void DrawText(int x, int top, int height, const std::string& text, Color color, TextAnchor anchor) = 0;
};
