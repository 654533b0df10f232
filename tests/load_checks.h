#pragma once

// What tests and fuzz targets check of a load.

#include "chart/score_series.h"
#include "save/load_save.h"

// True for each outcome the loader reports, false for any other value.
bool IsReported(LoadOutcome outcome);

// A series whose every slot holds a value no load writes there by chance,
// to see whether a load left it untouched.
SeriesSlots PrefilledSeries();
