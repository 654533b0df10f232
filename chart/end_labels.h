#pragma once

#include <string>
#include <vector>

#include "chart/chart_axes.h"
#include "chart/figure.h"
#include "chart/margin_text.h"

// The value at a line's end, before it is placed: "371", "12%", "3rd".
struct EndValue {
  double value = 0;
  std::string text;
  Color color;
};

// The value at the end of each line the figure draws in the clear look (at
// its last point within the figure's turns), as its measure labels it, for
// the saves whose lines reach the latest turn shown: one that stops earlier
// (a cut of the same game) is left to the legend. None in the chart's own
// picture.
std::vector<EndValue> EndValues(const Figure& figure);

// The labels at the heights of their values on the axes, moved apart so
// that each lies a line's height from the next, all between `top` and
// `bottom` (the middles of the first and last lines that fit); where more
// labels than fit, those lowest on the chart give way (the legend still
// names every line).
std::vector<EndLabel> PlaceEndLabels(const std::vector<EndValue>& values, const ChartAxes& axes, int top, int bottom,
                                     int lineHeight);
