#include "cli/save_loading.h"

#include <iostream>

std::optional<LoadResult> LoadSaveOrSayWhy(const std::string& path, SeriesSlots& ScoreSeries,
                                           HistoryRecords* history, CivilizationNames* names) {
  const LoadResult result = LoadSave(path, ScoreSeries, history, names);
  if (result.outcome == LoadOutcome::Loaded) return result;
  std::cerr << "tallyscope-cli: " << DescribeLoadFailure(result.outcome, path) << '\n';
  return std::nullopt;
}

void SayDamaged(const std::string& path) { std::cerr << "tallyscope-cli: " << DescribeDamagedSave(path) << '\n'; }
