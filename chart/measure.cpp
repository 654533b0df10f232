/*
 * Holds the table of measures the chart can plot and the lookups into it. Each row joins a key and
 * menu texts with the functions that compute, label and title the values, so callers work through
 * a Measure without knowing which one it is. The table is constant and lives as long as the
 * program, so references and pointers into it stay valid.
 */
#include "chart/measure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chart/gap_to_leader.h"
#include "chart/rank.h"
#include "chart/round_scale.h"
#include "chart/running_average.h"
#include "chart/share_of_all.h"
#include "chart/smoothed_values.h"
#include "chart/turn_by_turn.h"

namespace {

// Rows are filled by position, so their order must follow Measure's fields; trailing fields left
// out take the defaults declared there. The running average must stay first, because
// DefaultMeasure returns the front row.
const std::array<Measure, 6> kMeasures = {{
    {"average", "&Running Average", "the running average (default)", std::nullopt, PlotHeldAverages,
     WholeNumberLabel, WholeNumberLabel, AverageTitle, ValueRange::FromZeroUp, Leading::Highest, std::nullopt, false, true,
     "Running averages"},
    {"turn", "&Turn by Turn", "turn by turn", std::nullopt, PlotTurnByTurn, WholeNumberLabel, WholeNumberLabel,
     TurnByTurnTitle, ValueRange::FromZeroUp, Leading::Highest, std::nullopt, false, true},
    {"smooth", "&Smoothed over N Turns...", "smoothed over N turns", kSmoothedTurns, PlotSmoothed, WholeNumberLabel,
     WholeNumberLabel, SmoothedTitle, ValueRange::FromZeroUp, Leading::Highest, std::nullopt, false, true,
     "Smoothed values"},
    {"share", "S&hare of All", "each player's share of the total in percent", std::nullopt, PlotShares, ShareLabel,
     SharePoints, ShareTitle, ValueRange::FromZeroUp, Leading::Highest, 100.0, true},
    {"rank", "Ran&k", "each player's place that turn, 1st at the top", std::nullopt, PlotRanks, RankLabel,
     PlacesLabel, RankTitle, ValueRange::FromZeroUp, Leading::Lowest, std::nullopt, true},
    {"gap", "&Gap to the Leader", "each player's value minus the leader's that turn", std::nullopt, PlotGapsToLeader,
     WholeNumberLabel, WholeNumberLabel, GapToLeaderTitle, ValueRange::ZeroAndBelow, Leading::Highest, std::nullopt,
     true},
}};

}  // namespace

std::string ValueName(RecordedValue value) { return value == RecordedValue::Score ? "Score" : "Culture"; }

std::span<const Measure> Measures() { return kMeasures; }

const Measure& DefaultMeasure() { return kMeasures.front(); }

const Measure* MeasureOfKey(std::string_view key) {
  // The key must match exactly, case included; an unknown key gives a null pointer, which callers
  // have to check.
  const auto found = std::ranges::find(kMeasures, key, &Measure::key);
  return found == kMeasures.end() ? nullptr : &*found;
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
std::string WholeNumberLabel(double value) { return WithThousands(std::llround(value)); }
