#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_scene.h"

// What the margins hold for a client area, laid out together: the fitted
// view's score labels widen the left margin to the widest of them, and the
// bottom band grows from the form's 41 units to hold the turn labels, the
// band's note and every row of the legend. Text widths and the height of a
// line of text are the canvas's, in units.
struct MarginLayout {
  // The left and bottom margins' widths are the layout's.
  PlotLayout layout;
  // The axis labels, the note and the legend, in the client area's units.
  MarginText text;
};

MarginLayout LayOutMargins(int clientWidth, int clientHeight, std::int32_t maxScore,
                           const std::optional<FittedScales>& fit, const Measure& measure, const std::string& note,
                           const std::vector<LegendEntry>& legend, const TextWidth& width, int lineHeight);
