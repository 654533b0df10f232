#pragma once

#include <optional>
#include <string>

#include "save/loaded_save.h"

// Loads the save; when it cannot be loaded, says why on standard error and
// gives nothing.
std::optional<LoadedSave> LoadSaveOrSayWhy(const std::string& path);

// Says on standard error how the save is damaged.
void SayDamaged(const LoadResult& result, const std::string& path);

// Says on standard error which turns the save holds, for a turn asked
// beyond them: "'x.SAV' holds turns 0-258" ("holds turn 0 only", "holds no
// turns").
void SayTurnsHeld(const std::string& path, int recordsRead);
