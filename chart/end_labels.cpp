#include "chart/end_labels.h"

#include <algorithm>

namespace {

// The line's last point within the turns, if any.
const PlottedPoint* LastShown(const PlottedLine& points, std::int32_t firstTurn, std::int32_t lastTurn) {
  const PlottedPoint* last = nullptr;
  for (const PlottedPoint& point : points) {
    if (point.turn >= firstTurn && point.turn <= lastTurn) last = &point;
  }
  return last;
}

// Spreads the labels, sorted from the top down, so that each lies a line's
// height below the one before, between top and bottom: false when they do
// not fit.
bool Spread(std::vector<EndLabel>& labels, int top, int bottom, int lineHeight) {
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const int least = k == 0 ? top : labels[k - 1].at + lineHeight;
    labels[k].at = std::max(labels[k].at, least);
  }
  for (std::size_t k = labels.size(); k-- > 0;) {
    const int most = k + 1 == labels.size() ? bottom : labels[k + 1].at - lineHeight;
    labels[k].at = std::min(labels[k].at, most);
  }
  return labels.empty() || labels.front().at >= top;
}

}  // namespace

std::vector<EndValue> EndValues(const Figure& figure) {
  std::vector<EndValue> values;
  if (figure.look != PaintLook::Clear || !figure.scales) return values;
  const std::int32_t firstTurn = figure.scales->firstTurn;
  const auto lastTurn = static_cast<std::int32_t>(figure.scales->turns.top);
  std::vector<std::pair<const SaveLines*, std::int32_t>> paints;  // with the last turn each shows
  std::int32_t latest = -1;
  for (const FigureItem& item : figure.items) {
    if (const SaveLines* paint = std::get_if<SaveLines>(&item)) {
      std::int32_t shownUntil = -1;
      for (const ChartLine& line : paint->lines) {
        if (const PlottedPoint* last = LastShown(line.points, firstTurn, lastTurn)) {
          shownUntil = std::max(shownUntil, last->turn);
        }
      }
      paints.emplace_back(paint, shownUntil);
      latest = std::max(latest, shownUntil);
    }
  }
  for (const auto& [paint, shownUntil] : paints) {
    if (shownUntil != latest) continue;  // a save that stops earlier is left to the legend
    for (const ChartLine& line : paint->lines) {
      if (const PlottedPoint* last = LastShown(line.points, firstTurn, lastTurn)) {
        values.push_back({last->value, figure.measure->label(last->value), line.color});
      }
    }
  }
  return values;
}

std::vector<EndLabel> PlaceEndLabels(const std::vector<EndValue>& values, const ChartAxes& axes, int top, int bottom,
                                     int lineHeight) {
  // From the top down by where the values lie exactly, so that two lines
  // ending on one pixel keep their values' order when moved apart.
  std::vector<const EndValue*> fromTheTop;
  for (const EndValue& value : values) fromTheTop.push_back(&value);
  std::ranges::stable_sort(fromTheTop, {}, [&](const EndValue* value) { return axes.ExactY(value->value); });
  std::vector<EndLabel> labels;
  for (const EndValue* value : fromTheTop) labels.push_back({axes.Y(value->value), value->text, value->color});
  while (!Spread(labels, top, bottom, lineHeight)) labels.pop_back();
  return labels;
}
