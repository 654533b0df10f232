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
  void MoveTo(int x, int y) override { current_ = {x, y}; }
  void LineTo(int x, int y) override;
  void FillRect(const Rect& rect, Color color) override { image_.FillRect(rect, color); }
  // In the label font, as many pixels a unit as whole units of its line
  // height the line holds, centred in the line.
  void DrawText(int x, int top, int height, const std::string& text, Color color, TextAnchor anchor) override;

 private:
  Image& image_;
  Color pen_ = clBlack;
  Point current_;
};
