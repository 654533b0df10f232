#pragma once

#include <optional>
#include <string>

#include "save/load_save.h"

// Loads a save through the shared loading routine. When it cannot be
// loaded, says why on standard error, naming the file, and gives nothing.
std::optional<LoadResult> LoadSaveOrSayWhy(const std::string& path, SeriesSlots& ScoreSeries,
                                           HistoryRecords* history = nullptr, CivilizationNames* names = nullptr);

// Says on standard error that the save at `path` is damaged, naming it: for a
// load that said so, once what it read has been listed or drawn.
void SayDamaged(const std::string& path);
