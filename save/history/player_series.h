#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "save/score_series.h"
#include "save/history/civilization_names.h"
#include "save/history/history.h"

// The series of every player that has an entry among the records' stored
// entries, in ascending player number. Where a record holds a player twice,
// the first entry counts. Record i lands in slot i, as in the score series.
std::vector<PlayerSeries> ReadPlayerSeries(std::span<const HistoryRecord> records);

// The name of each player's civilisation, in the players' order.
std::vector<std::string> PlayerNames(std::span<const PlayerSeries> players, const CivilizationNames& names);

// The player in entry 0 of the first record that has entries: the player
// whose scores make up the score series in the game's own saves. Nothing
// when no record has an entry.
std::optional<std::int32_t> EntryZeroPlayer(std::span<const HistoryRecord> records);
