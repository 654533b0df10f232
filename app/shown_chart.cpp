/*
 * Brings the document's figure to the window, at once or through a queued full repaint. Every
 * route ends in Show, which lays out the scene, paints it into the view's picture and then updates
 * the margins from that same scene. While a repaint is queued, Redraw and PaintNow leave the work
 * to it.
 */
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
  // Unlike repaintQueued_, this stays set once the repaint has run.
  repaintAsked_ = true;
  view_.Post([this] { RepaintInFull(); });
}

void ShownChart::RepaintInFull() {
  // Cleared before the work, so an Invalidate made during the repaint queues another one instead
  // of being lost.
  repaintQueued_ = false;
  raise_([this] {
    document_.Repaint();
    Show();
  });
}

void ShownChart::Redraw() {
  if (!repaintQueued_) Show();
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
  // A note "A" and a hint "B" give "A - B"; with either one empty, the other stands alone.
  return note.empty() ? hint : note + " - " + hint;
}

// The title goes beside the controls of the top band, after the caption
// that says what the box holds.
void ShownChart::Show() {
  const std::shared_ptr<const Figure> figure = document_.FigureNow();
  const TextMetrics metrics{[this](std::string_view text) { return view_.TextWidth(std::string(text)); },
                            view_.TextHeight()};
  scene_ = LayOut(figure, view_.ClientWidth(), view_.ClientHeight(), metrics, NoteWith(figure->hint));
  const std::string caption = MaxBoxCaption(*figure);
  view_.SetBoxCaption(caption);
  // Set after LayOut, which replaces the whole scene, and before the painting and the margins that
  // use it.
  scene_.text.titleBox = TitleBoxInTopBand(view_.ClientWidth(), view_.TextWidth(caption));
  RasterCanvas canvas(view_.Picture());
  PaintScene(scene_, canvas, ScreenScale(view_.PixelRatio()));
  paintedWidth_ = view_.Picture().Width();
  paintedHeight_ = view_.Picture().Height();
  view_.Update();
  ShowMargins();
}

void ShownChart::ShowMargins() {
  const FormMargins margins{scene_.layout.LeftMargin, scene_.layout.BottomMargin, scene_.layout.RightMargin};
  // The view is told only of differences, so a repaint that moves no margin leaves them alone.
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

// Compares both the laid-out client size and the painted pixel size, as the picture can change
// size while the client area keeps its own.
bool ShownChart::FitsTheClientArea() const {
  return scene_.layout.ClientWidth == view_.ClientWidth() && scene_.layout.ClientHeight == view_.ClientHeight() &&
         paintedWidth_ == view_.Picture().Width() && paintedHeight_ == view_.Picture().Height();
}
