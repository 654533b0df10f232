/*
 * Builds the sentence that tells the user when a drawn save's lines lie almost flat on the zero
 * line. The figure's top sets a threshold, each save's paint is measured against it by its highest
 * plotted point, and the highest of the low ones is reported. The recorded values are looked up
 * only for such a paint, by matching its path to a shown save, and serve the wording alone.
 */
#include "chart/low_lines_hint.h"

#include <algorithm>
#include <limits>

#include "chart/save_lines.h"

namespace {

// The highest value a paint's lines plot, -infinity without a point.
double HighestPlotted(const SaveLines& paint) {
  double highest = -std::numeric_limits<double>::infinity();
  for (const ChartLine& line : paint.lines) {
    for (const PlottedPoint& point : line.points) highest = std::max(highest, point.value);
  }
  return highest;
}

// The highest value the save records of those the view draws: its
// players' or its own line's.
double HighestRecorded(const LoadedSave& save, const ChartView& view) {
  // The save's own series is the default; when the view draws every player it is replaced by
  // theirs, so the maximum covers the same lines as the chart.
  std::vector<const RecordedSeries*> series{&save.series};
  if (DrawsEveryPlayer(view)) {
    series.clear();
    for (const PlayerSeries& player : save.players) series.push_back(&player.Recorded);
  }
  double highest = -std::numeric_limits<double>::infinity();
  for (const RecordedSeries* line : series) {
    const RecordedLine recorded = RecordedValues(*line, view.value);
    for (std::size_t turn = 0; turn < recorded.values.size(); ++turn) {
      // Slots without a record are passed over, so that only values the save really holds count.
      if (recorded.held[turn]) highest = std::max(highest, static_cast<double>(recorded.values[turn]));
    }
  }
  return highest;
}

// "Running averages here reach 170 (scores 371)", "Scores here reach 371".
std::string WhatReaches(const ChartView& view, double plotted, double recorded) {
  const bool score = view.value == RecordedValue::Score;
  const std::string plottedText = view.measure->label(plotted);
  const char* named = view.measure->valuesName;
  if (named == nullptr) return (score ? "Scores here reach " : "Culture here reaches ") + plottedText;
  const std::string recordedText = WholeNumberLabel(recorded);
  std::string text = std::string(named) + " here reach " + plottedText;
  // The recorded figure is added only when it is higher and reads differently: an average of 370.6
  // beside a score of 371 would print "371" twice.
  if (recorded > plotted && recordedText != plottedText) text += (score ? " (scores " : " (culture ") + recordedText + ")";
  return text;
}

}  // namespace

std::string LowLinesHint(const ChartView& view, const Figure& figure, std::span<const DrawnSave> shown) {
  const double top = ValueTop(figure);
  // Written as a negation so that a NaN top also gives no hint.
  if (!(top > 0)) return {};
  double lowHighest = -std::numeric_limits<double>::infinity();
  double recordedHighest = lowHighest;
  for (const FigureItem& item : figure.items) {
    const SaveLines* paint = std::get_if<SaveLines>(&item);
    if (paint == nullptr || paint->path.empty()) continue;
    const double highest = HighestPlotted(*paint);
    // With a top of 10000 the limit is 500: a save peaking at 371 counts, one at 600 does not.
    // Peaks at or below zero, and the -infinity of a paint without points, are left out too.
    if (!(highest > 0 && highest < kLowLinesShare * top) || highest <= lowHighest) continue;
    lowHighest = highest;
    for (const DrawnSave& entry : shown) {
      if (entry.save && entry.save->path == paint->path) recordedHighest = HighestRecorded(*entry.save, view);
    }
  }
  if (!(lowHighest > 0)) return {};
  return WhatReaches(view, lowHighest, recordedHighest) + ": View \u203A Fit to Game (Ctrl+F) fits the chart to them.";
}
