#pragma once

#include <optional>
#include <string>

#include "chart/fit_to_game.h"
#include "save/loaded_save.h"

// Loads the save; when it cannot be loaded, says why on standard error and
// gives nothing.
std::optional<LoadedSave> LoadSaveOrSayWhy(const std::string& path);

// Says on standard error how the save is damaged.
void SayDamaged(const LoadResult& result, const std::string& path);

// Says on standard error which turns the save holds, first to last, for
// turns asked beyond them: "'x.SAV' holds turns 0-258" ("holds turn 0
// only", "holds no turns" for none).
void SayTurnsHeld(const std::string& path, std::optional<TurnRange> held);
