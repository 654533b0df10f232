#pragma once

#include <span>
#include <string>
#include <vector>

#include "chart/measure.h"

// At each turn, each line's percentage of the total of every line that
// holds the turn; no line has a point at a turn whose total is 0 or less,
// where a share means nothing.
std::vector<PlottedLine> PlotShares(std::span<const RecordedLine> lines, int parameter);

// A percentage, to one decimal where it is not whole: "40%", "12.5%".
std::string ShareLabel(double value);

// A difference of two shares, in percentage points: "2.5 points", "1 point".
std::string SharePoints(double value);

// "Share of all scores, %".
std::string ShareTitle(RecordedValue value, int parameter);
