/*
 * Loads saves for the commands and puts failures, damage and the turns held into words on standard
 * error, which keeps standard output for the commands' data alone. A damaged save still counts as
 * loaded, so callers have to check result.damaged themselves and call SayDamaged.
 */
#include "cli/save_loading.h"

#include <iostream>

std::optional<LoadedSave> LoadSaveOrSayWhy(const std::string& path) {
  LoadedSave save = LoadSaveFile(path);
  if (save.Loaded()) return save;
  std::cerr << "tallyscope-cli: " << DescribeLoadFailure(save.result, path) << '\n';
  return std::nullopt;
}

void SayDamaged(const LoadResult& result, const std::string& path) {
  std::cerr << "tallyscope-cli: " << DescribeDamagedSave(result, path) << '\n';
}

void SayTurnsHeld(const std::string& path, std::optional<TurnRange> held) {
  // A range of one turn gets its own wording, so {0, 0} reads "turn 0 only" and not "turns 0-0".
  const std::string turns = !held                      ? "no turns"
                            : held->first == held->last ? "turn " + std::to_string(held->first) + " only"
                                                        : "turns " + std::to_string(held->first) + "-" +
                                                              std::to_string(held->last);
  std::cerr << "tallyscope-cli: '" << path << "' holds " << turns << '\n';
}
