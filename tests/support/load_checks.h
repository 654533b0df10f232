#pragma once

// What tests and fuzz targets check of a load.

#include <string>

#include "save/score_series.h"
#include "save/load_save.h"

// True when the result is one that the bytes of a small regular file decide
// (Loaded, EmptyFile, EmptyImage or NotASave: the outcomes that neither the
// file system nor memory brings about), and it says damaged only when Loaded.
bool IsResultOfTheBytes(const LoadResult& result);

// True when the text can name a player wherever a name is shown: not empty,
// well-formed UTF-8 (no overlong forms, no surrogates) and without NUL.
bool IsShowableName(const std::string& name);

// A series whose every slot holds a value no load writes there by chance,
// to see whether a load left it untouched.
SeriesSlots PrefilledSeries();
