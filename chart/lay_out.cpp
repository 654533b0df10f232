#include "chart/lay_out.h"

#include <algorithm>

#include "chart/end_labels.h"
#include "platform/drawing/label_font.h"

namespace {

constexpr LegendMetrics kMetrics{};
// Room left of the widest score label, in units.
constexpr int kLabelRoom = 3;

// The left margin: the form's, or wide enough for the widest score label.
int LeftMargin(const Figure& figure, const TextWidth& width) {
  int left = PlotLayout::kMargin;
  if (!figure.scales) return left;
  for (const std::int64_t value : MarkedValues(figure.scales->scores)) {
    left = std::max(left, width(figure.measure->label(static_cast<double>(value))) + kLabelGap + kLabelRoom);
  }
  return left;
}

// The bottom band's text from its top, in the band's units: the turn
// labels, the note, the legend; and the height it needs.
struct BandText {
  Rect raceBox;
  Rect noteBox;
  std::vector<LegendPlace> places;
  int height = 0;
};

BandText LayOutBand(const Figure& figure, const std::string& note, int bandWidth, const TextWidth& width) {
  BandText band;
  int top = figure.scales ? kMetrics.rowHeight + 1 : 0;
  if (!figure.race.empty()) {
    band.raceBox = {0, top + kMetrics.padding, bandWidth, kMetrics.rowHeight};
    top += kMetrics.padding + kMetrics.rowHeight;
  }
  if (!note.empty()) {
    band.noteBox = {0, top + kMetrics.padding, bandWidth, kMetrics.rowHeight};
    top += kMetrics.padding + kMetrics.rowHeight;
  }
  std::vector<std::string> names;
  std::vector<bool> headings;
  for (const LegendEntry& entry : figure.legend) {
    names.push_back(entry.caption);
    headings.push_back(entry.heading);
  }
  LegendLayout legend = LayOutLegend(names, bandWidth, kMetrics, width, headings);
  for (LegendPlace& place : legend.places) {
    place.swatch.top += top;
    place.nameBox.top += top;
  }
  band.places = std::move(legend.places);
  band.height = top + (figure.legend.empty() ? (top > 0 ? kMetrics.padding : 0) : legend.height);
  return band;
}

Rect Moved(Rect box, int left, int top) { return {box.left + left, box.top + top, box.width, box.height}; }

// The right margin: the form's, or wide enough for the widest value at a line's end.
int RightMargin(const std::vector<EndValue>& ends, const TextWidth& width) {
  int right = PlotLayout::kMargin;
  for (const EndValue& end : ends) right = std::max(right, width(end.text) + kLabelGap + kLabelRoom);
  return right;
}

}  // namespace

TextMetrics FileTextMetrics() { return {LabelTextWidth, kLabelFontHeight}; }

ChartScene LayOut(std::shared_ptr<const Figure> figure, int width, int height, const TextMetrics& metrics,
                  const std::string& note) {
  const std::vector<EndValue> ends = EndValues(*figure);
  const int left = LeftMargin(*figure, metrics.width);
  const int right = RightMargin(ends, metrics.width);
  const int bandWidth = std::max(0, width - left - right);
  const BandText band = LayOutBand(*figure, note, bandWidth, metrics.width);
  const int bottom = std::max(PlotLayout::kMargin, band.height);

  ChartScene scene{PlotLayout(width, height, figure->maxScore, left, bottom, right), figure, {}};
  MarginText& text = scene.text;
  text.textHeight = metrics.lineHeight;
  text.title = figure->title;
  const int bandTop = height - bottom;
  if (!figure->race.empty()) {
    text.race = figure->race;
    text.raceBox = Moved(band.raceBox, left, bandTop);
  }
  if (!note.empty()) {
    text.note = note;
    text.noteBox = Moved(band.noteBox, left, bandTop);
  }
  text.legend = figure->legend;
  for (const LegendPlace& place : band.places) {
    text.places.push_back({Moved(place.swatch, left, bandTop), Moved(place.nameBox, left, bandTop), place.name});
  }
  if (figure->scales) {
    const ChartAxes axes = AxesOf(scene.layout, *figure);
    text.scores = ScoreLabels(axes, figure->scales->scores, *figure->measure);
    // Where the lowest value lies on top (a rank), the scale's top lies a
    // step beyond every value, on the zero line: no place to name there.
    if (figure->scales->lowestOnTop && !text.scores.empty()) text.scores.pop_back();
    text.turns = TurnLabels(axes, figure->scales->turns);
    const Rect plot = scene.layout.PlotArea();
    text.ends = PlaceEndLabels(ends, axes, plot.top + metrics.lineHeight / 2,
                               plot.top + plot.height - 1 - metrics.lineHeight / 2, metrics.lineHeight);
  }
  return scene;
}
