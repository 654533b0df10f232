#pragma once

#include <span>
#include <string>
#include <vector>

#include "chart/measure.h"

// At each turn the line holds, the mean of the values it holds in the last
// `turns` turns up to that one (turn 0 counts only for itself, so
// that the game's start does not pull its first turns down).
std::vector<PlottedLine> PlotSmoothed(std::span<const RecordedLine> lines, int turns);

// "Score, smoothed over 10 turns".
std::string SmoothedTitle(RecordedValue value, int turns);
