#pragma once

#include <optional>
#include <span>

#include "chart/measure.h"
#include "chart/round_scale.h"

// The scales of the fitted view: the turns from 0 to the last turn plotted
// (rounded up to a multiple of 10) and the scores from 0 to a round value
// at or above the highest value plotted.
struct FittedScales {
  RoundScale turns;
  RoundScale scores;

  friend bool operator==(const FittedScales&, const FittedScales&) = default;
};

// Fits the scales to every line drawn together (all of a save's players at
// once); nothing when there is no line.
std::optional<FittedScales> FitToGame(std::span<const PlottedLine* const> lines);
