#include "tests/support/load_checks.h"

bool IsResultOfTheBytes(const LoadResult& result) {
  switch (result.outcome) {
    case LoadOutcome::Loaded:
      return true;
    case LoadOutcome::EmptyFile:
    case LoadOutcome::EmptyImage:
    case LoadOutcome::NotASave:
      return !result.damaged;
    case LoadOutcome::CannotOpenFile:
    case LoadOutcome::Folder:
    case LoadOutcome::NotARegularFile:
    case LoadOutcome::TooLarge:
    case LoadOutcome::CannotCreateTemporary:
    case LoadOutcome::CannotWriteTemporary:
    case LoadOutcome::OutOfMemory:
      return false;
  }
  return false;
}

SeriesSlots PrefilledSeries() {
  SeriesSlots series;
  for (int i = 0; i < kScoreSlots; ++i) series[i] = 0x5EED0000 + i;
  return series;
}
