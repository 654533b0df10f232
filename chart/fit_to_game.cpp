#include "chart/fit_to_game.h"

#include <algorithm>
#include <limits>

#include "chart/chart_axes.h"
#include "chart/score_chart.h"

double HighestRunningAverage(const SeriesSlots& series) {
  double highest = -std::numeric_limits<double>::infinity();
  ForEachRunningAverage(series, [&](int, double average) { highest = std::max(highest, average); });
  return highest;
}

std::optional<FittedScales> FitToGame(std::span<const SeriesSlots* const> lines) {
  if (lines.empty()) return std::nullopt;
  double highest = -std::numeric_limits<double>::infinity();
  std::int32_t lastTurn = 0;
  for (const SeriesSlots* line : lines) {
    highest = std::max(highest, HighestRunningAverage(*line));
    lastTurn = std::max(lastTurn, LastTurnDrawn(*line));
  }
  return FittedScales{TurnScaleFor(lastTurn), ScoreScaleFor(highest)};
}
