#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "save/loaded_save.h"

// A player of a save made in memory: their number, their civilisation's
// name, and their scores and culture from turn `first` on.
struct PlayerLine {
  std::int32_t player;
  std::string civilization;
  std::vector<std::int32_t> scores;
  int first = 0;
  std::vector<std::int32_t> culture = {};
};

// A save loaded from `path`, as if read there, whose first player is in
// entry 0 of every record.
inline std::shared_ptr<const LoadedSave> SaveOf(const std::string& path, const std::vector<PlayerLine>& lines) {
  LoadedSave save;
  save.path = path;
  save.result.outcome = LoadOutcome::Loaded;
  std::array<std::string, kPlayerSlots> names;
  for (const PlayerLine& line : lines) {
    PlayerSeries player{line.player, {}};
    for (std::size_t k = 0; k < line.scores.size(); ++k) {
      const std::size_t slot = static_cast<std::size_t>(line.first) + k;
      player.Recorded.score[slot] = line.scores[k];
      player.Recorded.culture[slot] = k < line.culture.size() ? line.culture[k] : 0;
      player.Recorded.held.set(slot);
    }
    names[static_cast<std::size_t>(line.player)] = line.civilization;
    save.players.push_back(player);
  }
  std::ranges::sort(save.players, {}, &PlayerSeries::Player);
  save.names = CivilizationNames(names);
  if (!lines.empty()) {
    save.entryZeroPlayer = lines.front().player;
    save.series = std::ranges::find(save.players, lines.front().player, &PlayerSeries::Player)->Recorded;
  }
  return std::make_shared<const LoadedSave>(std::move(save));
}

// `count` turns of `value` from turn 0 on.
inline std::vector<std::int32_t> Steady(std::int32_t value, int count) { return std::vector<std::int32_t>(count, value); }
