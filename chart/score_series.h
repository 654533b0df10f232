#pragma once

#include <array>
#include <cstdint>

// One score per turn: slot i holds turn i's value, slots 0..540. Slot 0 is
// written but never drawn.
inline constexpr int kScoreSlots = 541;
using SeriesSlots = std::array<std::int32_t, kScoreSlots>;
// The turn at the right-hand edge of the chart.
inline constexpr int kLastTurn = kScoreSlots - 1;

// One player's history, laid out as the score series is: slot i holds the
// player's score in turn record i, or 0 when record i has no entry of theirs.
struct PlayerSeries {
  std::int32_t Player = 0;  // the player's number in the records' entries
  SeriesSlots Slots{};
};
