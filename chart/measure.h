#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "save/score_series.h"

// One value a turn of a line, as a save records it (a player's scores, or
// the score series): slot i holds turn i's value, laid out as the score
// series is, and `held` tells the turns the save has a record of.
struct RecordedLine {
  SeriesSlots values{};
  std::bitset<kScoreSlots> held;
};

// A point of a plotted line: the value a measure plots at a turn.
struct PlottedPoint {
  std::int32_t turn = 0;
  double value = 0;

  friend bool operator==(const PlottedPoint&, const PlottedPoint&) = default;
};

// A line as a measure plots it: its points in ascending turns.
using PlottedLine = std::vector<PlottedPoint>;

// What the chart can plot of the recorded values: a row of the table of
// measures. `plot` sees every line drawn together, so that a value may
// depend on the others (a share of their total); it gives one plotted line
// for each recorded line, in their order.
struct Measure {
  std::string_view key;  // its name on the command line and in the settings
  const char* caption;   // its item in the View menu
  std::vector<PlottedLine> (*plot)(std::span<const RecordedLine> lines);
  std::string (*label)(double value);  // a value as the axis and the tip show it
  std::optional<double> fixedTop;      // the top of its scale, where it has one of its own
};

// Every measure, the running average first.
std::span<const Measure> Measures();

// The measure the chart plots unless another is chosen: the running average.
const Measure& DefaultMeasure();

// The measure of that key, if there is one.
const Measure* MeasureOfKey(std::string_view key);
