#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "chart/score_series.h"

// The largest multiple of 1000 that a maximum score, a signed 32-bit value,
// can hold.
inline constexpr std::int32_t kLargestFittedMaxScore = 2147483000;

// The highest running average on a series' line: over the turns the line
// plots, as the chart computes them.
double HighestRunningAverage(const SeriesSlots& series);

// The smallest positive multiple of 1000 at or above `highest`: 1000 for
// anything up to 1000, 0 and negative values among them. Above the largest
// multiple of 1000 that a maximum score holds, that one: the line then ends
// less than a millionth of the plot's height above its top.
std::int32_t MaxScoreAtOrAbove(double highest);

// Fit to Save: the maximum score at which the highest running average of
// the lines just fits under the top of the axis, MaxScoreAtOrAbove of the
// highest of them. Nothing when there is no line.
std::optional<std::int32_t> FitToSave(std::span<const SeriesSlots* const> lines);
