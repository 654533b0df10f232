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

// A whole number that a measure takes (the smoothing's turns): its name in
// `render --plot KEY:NAME`, the question the View menu asks, its range and
// the value it has until one is chosen.
struct MeasureParameter {
  const char* name;
  const char* question;
  int least;
  int most;
  int byDefault;
};

// The smoothing's turns, from 2 to 100, 10 at first.
inline constexpr MeasureParameter kSmoothedTurns{"N", "Smooth over how many turns?", 2, 100, 10};

// Where a measure's values lie: from 0 up (the typed maximum, or the
// measure's fixed top, at the top of an unfitted scale), or at or below 0
// (the typed maximum's negative at the bottom of an unfitted scale).
enum class ValueRange { FromZeroUp, ZeroAndBelow };

// Which way the race runs: the highest value leads, or the lowest (a rank,
// drawn with 1 at the top).
enum class Leading { Highest, Lowest };

// What the chart can plot of the recorded values, described whole: a row of
// the table of measures, from which the View menu, the command line's
// `--plot`, its usage and its help, the axis, the tip and the file names
// all take what they say of it.
//
// `plot` sees every line drawn together, so that a value may depend on the
// others (a share of their total); it gives one plotted line for each
// recorded line, in their order, with a point at each turn the line holds
// and nowhere else. `parameter` is the parameter's value, for the measure
// that takes one.
struct Measure {
  std::string_view key;  // its name on the command line and in the settings
  const char* caption;   // its item in the View menu
  const char* summary;   // what `render --help` says it draws: "smoothed over N turns (2 to 100)"
  std::optional<MeasureParameter> parameter;
  std::vector<PlottedLine> (*plot)(std::span<const RecordedLine> lines, int parameter);
  std::string (*label)(double value);       // a value as the axis and the tip show it
  std::string (*difference)(double value);  // how far apart two values are, as the tip says it
  // What the value axis' title says: "Score, running average".
  std::string (*title)(RecordedValue value, int parameter);
  ValueRange range = ValueRange::FromZeroUp;
  Leading leading = Leading::Highest;
  std::optional<double> fixedTop = {};  // the top of its unfitted scale, where it has one of its own
  bool needsEveryPlayer = false;        // a value that depends on every player's (a share)
  bool logScaleSuits = false;           // values above 0 that a logarithmic scale can show
  // What the band calls the values plotted where they are not the values
  // recorded: "Running averages"; none for the recorded values themselves.
  const char* valuesName = nullptr;
};

// Every measure, the running average first.
std::span<const Measure> Measures();

// The measure the chart plots unless another is chosen: the running average.
const Measure& DefaultMeasure();

// The measure of that key, if there is one.
const Measure* MeasureOfKey(std::string_view key);

// A value as a whole number with thousands separated: "1,234".
std::string WholeNumberLabel(double value);
