#pragma once

#include <span>
#include <string>

#include "chart/figure.h"

// A drawn save's highest line stays below this share of the plot's height:
// at the chart's own scale a real game may lie on the zero line.
inline constexpr double kLowLinesShare = 0.05;

// What the band says, once and quietly, when the figure's scale leaves a
// drawn save's lines below kLowLinesShare of the plot's height, with the
// way out: "Scores here reach 371: View › Fit to Game (Ctrl+F) fits the
// chart to them." (the highest value plotted, as the measure labels it).
// Where the measure plots other values than those recorded, it names them
// and gives the highest recorded beside: "Running averages here reach 170
// (scores 371): ...". Empty when every drawn save rises higher, and while
// no save is drawn. `shown` holds the saves the figure draws.
std::string LowLinesHint(const ChartView& view, const Figure& figure, std::span<const DrawnSave> shown);
