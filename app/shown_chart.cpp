#include "app/shown_chart.h"

#include <utility>

#include "chart/lay_out.h"
#include "platform/drawing/raster_canvas.h"

ShownChart::ShownChart(FormView& view, ChartDocument& document, std::function<std::string()> bandNote,
                       std::function<void(const std::function<void()>&)> raise)
    : view_(view), document_(document), bandNote_(std::move(bandNote)), raise_(std::move(raise)) {}

void ShownChart::Invalidate() {
  if (repaintQueued_) return;
  repaintQueued_ = true;
  repaintAsked_ = true;
  view_.Post([this] { RepaintInFull(); });
}

void ShownChart::RepaintInFull() {
  repaintQueued_ = false;
  raise_([this] {
    document_.Repaint();
    Show();
  });
}

void ShownChart::PaintNow() {
  if (repaintQueued_) return;
  if (!ChartsOwnView(document_.View())) {
    Invalidate();
    return;
  }
  document_.PaintCurrentOver();
  Show();
}

std::string ShownChart::NoteWith(const std::string& hint) const {
  const std::string note = bandNote_();
  if (hint.empty()) return note;
  return note.empty() ? hint : note + " - " + hint;
}

// The title goes beside the controls of the top band.
void ShownChart::Show() {
  const std::shared_ptr<const Figure> figure = document_.FigureNow();
  const TextMetrics metrics{[this](std::string_view text) { return view_.TextWidth(std::string(text)); },
                            view_.TextHeight()};
  scene_ = LayOut(figure, view_.ClientWidth(), view_.ClientHeight(), metrics, NoteWith(figure->hint));
  scene_.text.titleBox = TitleBoxInTopBand(view_.ClientWidth());
  RasterCanvas canvas(view_.Picture());
  PaintScene(scene_, canvas, ScreenScale(view_.PixelRatio()));
  view_.Update();
  ShowMargins();
}

void ShownChart::ShowMargins() {
  const FormMargins margins{scene_.layout.LeftMargin, scene_.layout.BottomMargin, scene_.layout.RightMargin};
  if (margins != margins_) {
    margins_ = margins;
    view_.SetMargins(margins_);
  }
  const TextWidth width = [this](std::string_view text) { return view_.TextWidth(std::string(text)); };
  MarginPicture marginText = PlaceMarginText(scene_.text, scene_.layout, width, view_.BandColor());
  if (marginText != marginText_) {
    marginText_ = std::move(marginText);
    view_.ShowMarginText(marginText_);
  }
}
