#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "chart/measure.h"
#include "chart/round_scale.h"

// The scales of a view other than the chart's own: the turns from 0 to the
// last turn plotted (rounded up to a multiple of 10), or a range of them,
// and the values from their bottom to their top, the lowest on top where
// the lowest value leads.
struct FittedScales {
  RoundScale turns;  // its top the last turn shown
  RoundScale scores;
  std::int32_t firstTurn = 0;  // the turn at the left-hand edge
  bool lowestOnTop = false;

  friend bool operator==(const FittedScales&, const FittedScales&) = default;
};

// A range of turns, both ends shown: a zoom into the game.
struct TurnRange {
  std::int32_t first = 0;
  std::int32_t last = 0;

  friend bool operator==(const TurnRange&, const TurnRange&) = default;
};

// Fits the scales to every line drawn together (all of a save's players at
// once), or to their points within a range of turns, which the turn scale
// then spans: the values from 0 (or the lowest, below 0) to a round value
// above the highest. Nothing when there is no line.
std::optional<FittedScales> FitToGame(std::span<const PlottedLine* const> lines,
                                      std::optional<TurnRange> range = std::nullopt);

// The logarithmic value scale for the lines' points above 0 (within a range
// of turns): from a round value at or below the lowest to one above the
// highest.
RoundScale LogScaleFitting(std::span<const PlottedLine* const> lines, std::optional<TurnRange> range = std::nullopt);
