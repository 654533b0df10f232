/*
 * Scans the points of all the lines together for their value extremes and last turn, then hands
 * these to the round-scale helpers. A turn range both filters the points and fixes the span of the
 * turn scale.
 */
#include "chart/fit_to_game.h"

#include <algorithm>
#include <limits>

std::optional<FittedScales> FitToGame(std::span<const PlottedLine* const> lines, std::optional<TurnRange> range) {
  if (lines.empty()) return std::nullopt;
  double highest = -std::numeric_limits<double>::infinity();
  double lowest = std::numeric_limits<double>::infinity();
  std::int32_t lastTurn = 0;
  for (const PlottedLine* line : lines) {
    for (const PlottedPoint& point : *line) {
      // With a range of 100 to 200, a point at turn 250 raises neither the values nor the turn
      // scale.
      if (range && (point.turn < range->first || point.turn > range->last)) continue;
      highest = std::max(highest, point.value);
      lowest = std::min(lowest, point.value);
      lastTurn = std::max(lastTurn, point.turn);
    }
  }
  const RoundScale values = ValueScaleAround(lowest, highest);
  if (range) return FittedScales{TurnScaleBetween(range->first, range->last), values, range->first};
  return FittedScales{TurnScaleFor(lastTurn), values};
}

RoundScale LogScaleFitting(std::span<const PlottedLine* const> lines, std::optional<TurnRange> range) {
  double highest = 0;
  double lowest = std::numeric_limits<double>::infinity();
  for (const PlottedLine* line : lines) {
    for (const PlottedPoint& point : *line) {
      // Written as !(value > 0) so that a NaN is passed over along with 0 and negative values,
      // which have no logarithm.
      if ((range && (point.turn < range->first || point.turn > range->last)) || !(point.value > 0)) continue;
      highest = std::max(highest, point.value);
      lowest = std::min(lowest, point.value);
    }
  }
  return LogScaleAround(lowest, highest);
}
