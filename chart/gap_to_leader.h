#pragma once

#include <span>
#include <string>
#include <vector>

#include "chart/measure.h"

// Each line's value minus the leader's (the highest value among the lines
// that hold the turn) at each turn it holds: 0 for the leader, below 0 for
// the others. Exact for any 32-bit values, down to -4,294,967,295.
std::vector<PlottedLine> PlotGapsToLeader(std::span<const RecordedLine> lines, int parameter);

// "Culture, gap to leader".
std::string GapToLeaderTitle(RecordedValue value, int parameter);
