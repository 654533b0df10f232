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

// Which of an entry's values the chart plots.
enum class RecordedValue { Score, Culture };

// The value's name at the head of an axis title: "Score", "Culture".
std::string ValueName(RecordedValue value);

// A point of a plotted line: the value a measure plots at a turn.
struct PlottedPoint {
  std::int32_t turn = 0;
  double value = 0;

  friend bool operator==(const PlottedPoint&, const PlottedPoint&) = default;
};

// A line as a measure plots it: its points in ascending turns.
using PlottedLine = std::vector<PlottedPoint>;

// The smoothing's turns, as the View menu's dialog and the command line take them.
inline constexpr int kFewestSmoothedTurns = 2;
inline constexpr int kMostSmoothedTurns = 100;
inline constexpr int kDefaultSmoothedTurns = 10;

// What the chart can plot of the recorded values: a row of the table of
// measures. `plot` sees every line drawn together, so that a value may
// depend on the others (a share of their total); it gives one plotted line
// for each recorded line, in their order, with a point at each turn the
// line holds and nowhere else. `smoothedTurns` is the smoothing's reach,
// which only the smoothing reads.
struct Measure {
  std::string_view key;  // its name on the command line and in the settings
  const char* caption;   // its item in the View menu
  std::vector<PlottedLine> (*plot)(std::span<const RecordedLine> lines, int smoothedTurns);
  std::string (*label)(double value);  // a value as the axis and the tip show it
  std::optional<double> fixedTop;      // the top of its scale, where it has one of its own
  // What the value axis' title says: "Score, running average".
  std::string (*title)(RecordedValue value, int smoothedTurns);
};

// Every measure, the running average first.
std::span<const Measure> Measures();

// The measure the chart plots unless another is chosen: the running average.
const Measure& DefaultMeasure();

// The measure of that key, if there is one.
const Measure* MeasureOfKey(std::string_view key);

// A value as a whole number with thousands separated: "1,234".
std::string WholeNumberLabel(double value);
