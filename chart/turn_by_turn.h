#pragma once

#include <span>
#include <string>
#include <vector>

#include "chart/measure.h"

// The value recorded for each turn the line holds (for the culture, what
// was accumulated by then).
std::vector<PlottedLine> PlotTurnByTurn(std::span<const RecordedLine> lines, int parameter);

// "Culture, turn by turn".
std::string TurnByTurnTitle(RecordedValue value, int parameter);
