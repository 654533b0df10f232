#pragma once

#include "platform/drawing/canvas.h"
#include "platform/drawing/image.h"

// Draws into an Image. Lines follow the midpoint (Bresenham) rule and leave
// out their end pixel; only the pixels inside the image are visited, so a
// line of any length costs at most the image's width or height in steps.
class RasterCanvas final : public Canvas {
 public:
  explicit RasterCanvas(Image& image) : image_(image) {}

  void SetPenColor(Color color) override { pen_ = color; }
  void SetPenDash(const DashPattern& dash) override { dash_ = dash; }
  void SetPenWidth(int width) override { width_ = width; }
  void MoveTo(int x, int y) override {
    current_ = {x, y};
    walked_ = 0;
  }
  void LineTo(int x, int y) override;
  void FillRect(const Rect& rect, Color color) override { image_.FillRect(rect, color); }
  // In the label font, scaled to the line's height (13 pixels at one pixel
  // a unit), centred in the line.
  void DrawText(int x, int top, int height, const std::string& text, Color color, TextAnchor anchor) override;

 private:
  Image& image_;
  // Whether the pen draws the pixel that lies this many pixels along the
  // polyline: always for a solid pen.
  bool DashDraws(long long along) const;
  // The one-pixel line from `from` to `to`, its end pixel left out, its
  // first pixel `walked` pixels along the polyline.
  void DrawSegment(Point from, Point to, long long walked);

  Color pen_ = clBlack;
  DashPattern dash_;
  int width_ = 1;
  Point current_;
  long long walked_ = 0;  // pixels stepped along the polyline since its MoveTo
};
