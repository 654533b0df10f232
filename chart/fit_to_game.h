#pragma once

#include <optional>
#include <span>

#include "chart/round_scale.h"
#include "chart/score_series.h"

// The scales of the fitted view: the turns from 0 to the last turn drawn
// (rounded up to a multiple of 10) and the scores from 0 to a round value
// at or above the highest running average of the lines.
struct FittedScales {
  RoundScale turns;
  RoundScale scores;

  friend bool operator==(const FittedScales&, const FittedScales&) = default;
};

// The highest running average on a series' line: over the turns the line
// plots, as the chart computes them; -infinity for a line of no turn.
double HighestRunningAverage(const SeriesSlots& series);

// Fits the scales to every line drawn together (all of a save's players at
// once); nothing when there is no line.
std::optional<FittedScales> FitToGame(std::span<const SeriesSlots* const> lines);
