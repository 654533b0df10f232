#pragma once

#include <array>
#include <bitset>
#include <cstdint>

// One score per turn: slot i holds turn i's value, slots 0..540. Slot 0 is
// written but never drawn.
inline constexpr int kScoreSlots = 541;
using SeriesSlots = std::array<std::int32_t, kScoreSlots>;
// The turn at the right-hand edge of the chart.
inline constexpr int kLastTurn = kScoreSlots - 1;

// What a history records of a line turn by turn, laid out as the score series
// is: slot i of each array holds what turn record i's entry says, and 0 where
// the line has no entry in record i (or there is no record i), which `held`
// tells apart from a recorded 0. An entry holds, after the player's number,
// three values: B, not identified; C, the score; D, the culture accumulated
// by then.
struct RecordedSeries {
  SeriesSlots score{};
  SeriesSlots culture{};
  SeriesSlots unidentified{};
  std::bitset<kScoreSlots> held;
};

// One player's history: their entries in the turn records.
struct PlayerSeries {
  std::int32_t Player = 0;  // the player's number in the records' entries
  RecordedSeries Recorded;
};
