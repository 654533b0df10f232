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
