/*
 * Records drawing calls as a list of items, joining consecutive LineTo calls into one stroke.
 * runOpen_ tells whether the next LineTo extends the last item or starts a new stroke from the
 * current point. Pen and title setters close the run only when the value really changes, so
 * setting the same colour again does not split a line.
 */
#include "platform/drawing/recording_canvas.h"

void RecordingCanvas::SetPenColor(Color color) {
  if (color != pen_) runOpen_ = false;
  pen_ = color;
}

void RecordingCanvas::SetPenDash(const DashPattern& dash) {
  if (dash != dash_) runOpen_ = false;
  dash_ = dash;
}

void RecordingCanvas::SetPenWidth(int width) {
  if (width != width_) runOpen_ = false;
  width_ = width;
}

void RecordingCanvas::MoveTo(int x, int y) {
  current_ = {x, y};
  runOpen_ = false;
}

void RecordingCanvas::LineTo(int x, int y) {
  if (!runOpen_) {
    items_.push_back(Stroke{pen_, {current_}, title_, dash_, width_});
    runOpen_ = true;
  }
  current_ = {x, y};
  // An open run means that the last item is a stroke, or std::get would throw; so whatever appends
  // another kind of item must close the run.
  std::get<Stroke>(items_.back()).points.push_back(current_);
}

void RecordingCanvas::FillRect(const Rect& rect, Color color) {
  // Built in place: a push of a temporary makes GCC 12 warn, wrongly, of
  // uninitialised strokes moved along.
  items_.emplace_back(std::in_place_type<Fill>, Fill{rect, color});
  runOpen_ = false;
}

void RecordingCanvas::SetTitle(const std::string& title) {
  if (title != title_) runOpen_ = false;
  title_ = title;
}

void RecordingCanvas::DrawText(int x, int top, int height, const std::string& text, Color color, TextAnchor anchor) {
  items_.emplace_back(std::in_place_type<Text>, Text{x, top, height, text, color, anchor});
  runOpen_ = false;
}

std::vector<Stroke> RecordingCanvas::Strokes() const {
  std::vector<Stroke> strokes;
  for (const CanvasItem& item : items_) {
    if (const Stroke* stroke = std::get_if<Stroke>(&item)) strokes.push_back(*stroke);
  }
  return strokes;
}
