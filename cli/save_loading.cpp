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

void SayTurnsHeld(const std::string& path, int recordsRead) {
  const std::string held = recordsRead == 0   ? "no turns"
                           : recordsRead == 1 ? "turn 0 only"
                                              : "turns 0-" + std::to_string(recordsRead - 1);
  std::cerr << "tallyscope-cli: '" << path << "' holds " << held << '\n';
}
