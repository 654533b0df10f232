/*
 * Sizes the chart's margins to their text and places that text in the client area. The order of
 * steps matters: score labels fix the left margin, which fixes the band's width, which decides how
 * many rows the legend takes and so the bottom margin. Only then can the plot layout be built, and
 * the axis labels need that layout. The note and legend are first placed relative to the band,
 * then moved to client coordinates.
 */
#include "chart/margin_layout.h"

#include <algorithm>

namespace {

constexpr LegendMetrics kMetrics{};
// Room left of the widest score label, in units.
constexpr int kLabelRoom = 3;

}  // namespace

MarginLayout LayOutMargins(int clientWidth, int clientHeight, std::int32_t maxScore,
                           const std::optional<FittedScales>& fit, const Measure& measure, const std::string& note,
                           const std::vector<LegendEntry>& legend, const TextWidth& width, int lineHeight) {
  MarginLayout laid;
  laid.text.textHeight = lineHeight;
  struct {
    int left = PlotLayout::kMargin;
    int bottom = PlotLayout::kMargin;
  } margins;
  if (fit) {
    // Measures the label at every step from 0 to the top, since the widest need not be the last. A
    // step of zero or less would never reach the top, so it skips the loop.
    for (std::int64_t value = 0; value <= fit->scores.top && fit->scores.step > 0; value += fit->scores.step) {
      margins.left = std::max(margins.left, width(measure.label(static_cast<double>(value))) + kLabelGap + kLabelRoom);
    }
  }
  const int bandWidth = std::max(0, clientWidth - margins.left - PlotLayout::kMargin);
  // The band from its top: the turn labels, the note, the legend.
  int top = fit ? kMetrics.rowHeight + 1 : 0;
  Rect noteBox;
  if (!note.empty()) {
    noteBox = {0, top + kMetrics.padding, bandWidth, kMetrics.rowHeight};
    top += kMetrics.padding + kMetrics.rowHeight;
  }
  std::vector<std::string> names;
  for (const LegendEntry& entry : legend) names.push_back(entry.caption);
  LegendLayout entries = LayOutLegend(names, bandWidth, kMetrics, width);
  for (LegendPlace& place : entries.places) {
    place.swatch.top += top;
    place.nameBox.top += top;
  }
  // With a fit, a note and one legend row: 14 for turn labels, 15 for the note and 17 for the
  // legend make 46. The legend's height includes its own padding, so padding is added here only
  // without one.
  const int needed = top + (legend.empty() ? (top > 0 ? kMetrics.padding : 0) : entries.height);
  margins.bottom = std::max(margins.bottom, needed);
  laid.layout = PlotLayout(clientWidth, clientHeight, maxScore, margins.left, margins.bottom);

  // Taken from the final bottom margin, so the band's content hangs from its top and spare room
  // falls below.
  const int bandTop = clientHeight - margins.bottom;
  if (!note.empty()) {
    laid.text.note = note;
    laid.text.noteBox = {margins.left + noteBox.left, bandTop + noteBox.top, noteBox.width, noteBox.height};
  }
  laid.text.legend = legend;
  for (LegendPlace place : entries.places) {
    place.swatch.left += margins.left;
    place.swatch.top += bandTop;
    place.nameBox.left += margins.left;
    place.nameBox.top += bandTop;
    laid.text.places.push_back(place);
  }
  if (fit) {
    const ChartAxes axes = FittedAxes(laid.layout, *fit);
    laid.text.scores = ScoreLabels(axes, fit->scores, measure);
    laid.text.turns = TurnLabels(axes, fit->turns);
  }
  return laid;
}
