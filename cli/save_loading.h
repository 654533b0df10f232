#pragma once

#include <optional>
#include <string>

#include "save/load_save.h"

// Loads a save through the shared loading routine. When it cannot be
// loaded, says why on standard error, naming the file, and gives nothing.
std::optional<LoadResult> LoadSaveOrSayWhy(const std::string& path, SeriesSlots& ScoreSeries,
                                           HistoryRecords* history = nullptr);
