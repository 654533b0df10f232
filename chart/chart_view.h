#pragma once

#include <cstdint>
#include <optional>

#include "chart/fit_to_game.h"
#include "chart/measure.h"

// The maximum score the chart starts with.
inline constexpr std::int32_t kStartMaxScore = 30000;

// What the player chose to see, held once (by the window, the command line
// and the settings kept between runs): which recorded value, by which
// measure and with which parameter, the turns a zoom shows, whether the
// scales fit the game, whether every player is drawn, and the maximum score
// typed, and whether values are shown on a logarithmic scale where they
// can be. Nothing fitted is ever written back into it.
struct ChartView {
  RecordedValue value = RecordedValue::Score;
  const Measure* measure = &DefaultMeasure();
  int parameter = kSmoothedTurns.byDefault;
  std::optional<TurnRange> zoom;
  bool fit = false;
  bool allPlayers = false;
  bool logScale = false;
  std::int32_t maxScore = kStartMaxScore;

  friend bool operator==(const ChartView&, const ChartView&) = default;
};

// Whether the view is the chart's own: the score's running average at 540
// turns and the typed maximum, neither fitted nor zoomed nor logarithmic.
bool ChartsOwnView(const ChartView& view);

// Whether every player's line is drawn: chosen, or needed by the measure (a
// share of one player alone would say nothing).
bool DrawsEveryPlayer(const ChartView& view);

// Whether the values are shown on a logarithmic scale: chosen, and the
// measure's values suit one (a share, a rank or a gap do not).
bool LogScaleShown(const ChartView& view);
