#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/drawing/canvas.h"

// One run of connected lines in one colour, dash and width: the point where
// the run started, then the end point of each LineTo, and the title it was
// drawn under. A MoveTo, a change of pen or of title ends the run; a MoveTo
// that no LineTo follows leaves no trace.
struct Stroke {
  Color color;
  std::vector<Point> points;
  std::string title = {};
  DashPattern dash = {};
  int width = 1;

  friend bool operator==(const Stroke&, const Stroke&) = default;
};

struct Fill {
  Rect rect;
  Color color;

  friend bool operator==(const Fill&, const Fill&) = default;
};

struct Text {
  int x = 0;
  int top = 0;
  int height = 0;
  std::string text;
  Color color;
  TextAnchor anchor = TextAnchor::Start;

  friend bool operator==(const Text&, const Text&) = default;
};

using CanvasItem = std::variant<Stroke, Fill, Text>;

// Keeps what was drawn, in order, as strokes, fills and texts: what tests inspect and
// what the vector export writes out.
class RecordingCanvas final : public Canvas {
 public:
  void SetPenColor(Color color) override;
  void SetPenDash(const DashPattern& dash) override;
  void SetPenWidth(int width) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void FillRect(const Rect& rect, Color color) override;
  void SetTitle(const std::string& title) override;
  void DrawText(int x, int top, int height, const std::string& text, Color color, TextAnchor anchor) override;

  const std::vector<CanvasItem>& Items() const { return items_; }
  // The strokes alone, in order.
  std::vector<Stroke> Strokes() const;

 private:
  std::vector<CanvasItem> items_;
  Color pen_ = clBlack;
  DashPattern dash_;
  int width_ = 1;
  std::string title_;
  Point current_;
  bool runOpen_ = false;
};
