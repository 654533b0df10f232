/*
 * Keeps the view, the current series and the list of drawn saves, and derives a figure from them
 * on demand. Taking, painting over and repainting a save each edit a copy of that list and pass it
 * to SetDrawn. SetDrawn and SetView drop the kept figure only when the new value differs, so an
 * unchanged state costs nothing and the next FigureNow does the work once.
 */
#include "app/chart_document.h"

#include <utility>

#include "chart/score_chart.h"
#include "platform/utf8_path.h"

namespace {

// Whether two entries draw the same series: the same file, or both the reference curve.
bool SameSeries(const DrawnSave& a, const DrawnSave& b) {
  // Without a save on both sides the pointers match only when both are null, so a save never
  // equals the reference curve.
  return a.save && b.save ? a.save->path == b.save->path : a.save == b.save;
}

}  // namespace

void ChartDocument::SetView(const ChartView& view) {
  if (view == view_) return;
  view_ = view;
  figure_.reset();
}

void ChartDocument::SetDrawn(Drawn drawn) {
  if (drawn == drawn_) return;
  drawn_ = std::move(drawn);
  figure_.reset();
}

void ChartDocument::TakeSave(LoadedSave save, DrawnPart part) {
  current_ = std::make_shared<const LoadedSave>(std::move(save));
  currentPart_ = part;
  // Unfitted, the save is current from here on, but the drawn list waits for PaintCurrentOver or
  // Repaint.
  if (!view_.fit) return;
  Drawn drawn = drawn_;
  // CurrentEntry already means the new save here. With A overlaid and B followed, taking C as
  // followed leaves A, C.
  std::erase_if(drawn.saves, [&](const DrawnSave& entry) {
    return SameSeries(entry, CurrentEntry()) || (part == DrawnPart::Followed && entry.part == DrawnPart::Followed);
  });
  drawn.saves.push_back(CurrentEntry());
  SetDrawn(std::move(drawn));
}

void ChartDocument::ShowReferenceCurve() {
  if (view_.maxScore <= 0) return;
  current_.reset();
  currentPart_ = DrawnPart::Overlaid;
  referenceMaxScore_ = view_.maxScore;
}

void ChartDocument::PaintCurrentOver() {
  // Fitted, TakeSave has already put this entry last; adding it again would only force another
  // figure.
  if (view_.fit && !drawn_.saves.empty() && drawn_.saves.back() == CurrentEntry()) return;
  Drawn drawn = drawn_;
  drawn.saves.push_back(CurrentEntry());
  SetDrawn(std::move(drawn));
}

void ChartDocument::Repaint() {
  Drawn drawn = drawn_;
  if (view_.fit) {
    std::erase_if(drawn.saves, [&](const DrawnSave& entry) { return SameSeries(entry, CurrentEntry()); });
    drawn.saves.push_back(CurrentEntry());
  } else {
    drawn.saves = {CurrentEntry()};
  }
  // Every save in the list now counts as under the frame; PaintCurrentOver appends without raising
  // this count.
  drawn.underFrame = drawn.saves.size();
  SetDrawn(std::move(drawn));
}

SeriesSlots ChartDocument::ScoreSeries() const {
  if (current_) return current_->series.score;
  SeriesSlots reference{};
  FillReferenceSlots(reference, referenceMaxScore_);
  return reference;
}

// What the view draws: unfitted, any picture but the chart's own draws the
// current series alone, and leaves the own picture's paints for when it is
// shown again.
Drawn ChartDocument::DrawnInView() const {
  if (view_.fit || ChartsOwnView(view_)) return drawn_;
  return Drawn{{CurrentEntry()}};
}

std::shared_ptr<const Figure> ChartDocument::FigureNow() {
  if (!figure_) {
    figure_ = std::make_shared<const Figure>(DeriveFigure(view_, DrawnInView()));
    ++figuresDerived_;
  }
  return figure_;
}

std::string ChartDocument::ChartFileName() const {
  if (!current_) return {};
  std::string name = Utf8FromPath(PathFromUtf8(current_->path).stem()) + " - " +
                     view_.measure->title(view_.value, view_.parameter);
  if (view_.zoom) name += ", turns " + std::to_string(view_.zoom->first) + "-" + std::to_string(view_.zoom->last);
  return name + ".png";
}
