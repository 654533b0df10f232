#pragma once

#include <vector>

#include "chart/chart_scene.h"
#include "chart/running_average.h"

// Colours the chart tests draw lines in.
inline constexpr Color kRed{200, 0, 0};
inline constexpr Color kTeal{0x44, 0xAA, 0x99};

// The series' running average in the colour, as the chart plots it.
inline ChartLine AverageLine(const SeriesSlots& series, Color color) {
  RecordedLine recorded;
  recorded.values = series;
  return {PlotRunningAverages({&recorded, 1}).front(), color};
}

// The chart's own picture laid out so, drawing the items in order.
inline ChartScene OwnScene(const PlotLayout& layout, std::vector<FigureItem> items) {
  Figure figure;
  figure.maxScore = layout.MaxScore;
  figure.items = std::move(items);
  return {layout, std::make_shared<const Figure>(std::move(figure))};
}

// A line holding the values at turns first, first + 1, ...
inline RecordedLine HeldFrom(int first, const std::vector<std::int32_t>& values) {
  RecordedLine line;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const std::size_t slot = static_cast<std::size_t>(first) + k;
    line.values[slot] = values[k];
    line.held.set(slot);
  }
  return line;
}
