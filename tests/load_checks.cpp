/*
 * Tells the listed load outcomes from stray values, and makes a series that shows whether a load
 * wrote to it.
 */
#include "tests/load_checks.h"

bool IsReported(LoadOutcome outcome) {
  switch (outcome) {
    case LoadOutcome::Loaded:
    case LoadOutcome::CannotOpenFile:
    case LoadOutcome::EmptyFile:
    case LoadOutcome::TooLarge:
    case LoadOutcome::CannotCreateTemporary:
    case LoadOutcome::EmptyImage:
    case LoadOutcome::NotASave:
    case LoadOutcome::OutOfMemory:
      return true;
  }
  return false;
}

SeriesSlots PrefilledSeries() {
  SeriesSlots series;
  // Each slot differs, so moved values show too.
  for (int i = 0; i < kScoreSlots; ++i) series[i] = 0x5EED0000 + i;
  return series;
}
