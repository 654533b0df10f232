/*
 * Reduces a set of series to one maximum score: the highest running average among them, rounded up
 * to a multiple of 1000 and held between 1000 and the largest such multiple.
 */
#include "chart/fit_to_save.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/score_chart.h"

double HighestRunningAverage(const SeriesSlots& series) {
  // A series that yields no average leaves minus infinity, which loses to any other line and ends
  // as 1000 in MaxScoreAtOrAbove.
  double highest = -std::numeric_limits<double>::infinity();
  ForEachRunningAverage(series, [&](int, double average) { highest = std::max(highest, average); });
  return highest;
}

std::int32_t MaxScoreAtOrAbove(double highest) {
  if (highest <= 1000) return 1000;
  // Capping first keeps the final cast within 32 bits.
  if (highest > kLargestFittedMaxScore) return kLargestFittedMaxScore;
  // The quotient's rounding may land it a step off; the products are exact.
  auto thousands = static_cast<std::int64_t>(std::ceil(highest / 1000));
  while (static_cast<double>(thousands * 1000) < highest) ++thousands;
  while (static_cast<double>((thousands - 1) * 1000) >= highest) --thousands;
  return static_cast<std::int32_t>(thousands * 1000);
}

std::optional<std::int32_t> FitToSave(std::span<const SeriesSlots* const> lines) {
  if (lines.empty()) return std::nullopt;
  double highest = -std::numeric_limits<double>::infinity();
  for (const SeriesSlots* line : lines) highest = std::max(highest, HighestRunningAverage(*line));
  return MaxScoreAtOrAbove(highest);
}
