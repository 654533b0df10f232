#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "chart/fit_to_game.h"
#include "chart/measure.h"

// Where a line stands in the race for one value over a range of turns: at
// the range's last turn, and over the turns of the range up to it. A line
// leads where it is first alone: level with others at the top, no one leads.
struct RaceStanding {
  // Its place at the last turn (1 the highest, ties sharing it, as PlacesAt
  // gives it) and its value there; neither where it holds no record of that
  // turn (it dropped out before, or has not come in yet).
  std::optional<int> rank;
  std::optional<std::int32_t> value;
  // The last turn of the range it holds: the last turn itself for a line
  // that has a rank, else the turn of its last record.
  std::optional<std::int32_t> lastTurn;
  // For a line that leads at the last turn: the first turn of its unbroken
  // run in the lead up to it, no earlier than the range's first turn. A turn
  // not in the lead (below first place, level at the top, or without a
  // record of the line) breaks the run.
  std::optional<std::int32_t> leadSince;
  int turnsInLead = 0;         // the turns of the range it led
  std::optional<int> bestRank;  // its best place over the range; none where it holds no turn of it

  friend bool operator==(const RaceStanding&, const RaceStanding&) = default;
};

// Each line's standing over the turns from `turns.first` to `turns.last`,
// both from 0 to 540, the first at or before the last, in the lines' order.
std::vector<RaceStanding> RaceOver(std::span<const RecordedLine> lines, TurnRange turns);
