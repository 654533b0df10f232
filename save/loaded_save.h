#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/history/civilization_names.h"
#include "save/history/history.h"
#include "save/load_save.h"
#include "save/score_series.h"

// Everything a save file yields, as the window, the saves-folder follower
// and the command line take it. A load that does not end Loaded leaves all
// but the path and the result empty.
struct LoadedSave {
  std::string path;
  LoadResult result;
  // The save's own line: entry 0 of each turn record, whoever's it is. Its
  // scores are the score series.
  RecordedSeries series;
  // Each turn record's stored entries, in the record's order.
  std::vector<std::vector<HistoryEntry>> records;
  // Every player with an entry among the records, in ascending number.
  std::vector<PlayerSeries> players;
  // The name of each player's civilisation, as the save gives it.
  CivilizationNames names;
  // The player in entry 0 of the first record with entries: usually the
  // human player, whose scores make up the score series.
  std::optional<std::int32_t> entryZeroPlayer;

  bool Loaded() const { return result.outcome == LoadOutcome::Loaded; }
};

// Loads the save at `path` as the Open command does (LoadSave), telling the
// watch, when given, how the reading goes; the watch may stop it.
LoadedSave LoadSaveFile(const std::string& path, const LoadWatch& watch = {});
