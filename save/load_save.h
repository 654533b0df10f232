#pragma once

#include <string>

#include "chart/score_series.h"
#include "save/history/history.h"

// What became of a load. Every outcome but Loaded leaves the series untouched.
enum class LoadOutcome {
  Loaded,                 // the series holds the save's history (all 0 without one)
  CannotOpenFile,         // the file cannot be opened
  EmptyFile,              // the file holds no bytes
  TooLarge,               // the file or its image is longer than 2 GiB - 1
  CannotCreateTemporary,  // no temporary file to decompress into
  EmptyImage,             // decompressing gave nothing: not an implode stream this program reads
  NotASave,               // the image does not start with "C"
  OutOfMemory,            // the image or the record table cannot be allocated
};

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::Loaded;
  int recordsRead = 0;  // history records read into the series, when Loaded
};

// Loads a save into the series: a file whose first byte is "C" is the save
// image itself; any other is an implode stream, decompressed into a
// temporary file that is removed again in every case. An image that starts
// with "C" is read by the history reader. When `history` is given, a load
// that ends Loaded hands it the records read as well; any other leaves it
// untouched.
LoadResult LoadSave(const std::string& path, SeriesSlots& ScoreSeries, HistoryRecords* history = nullptr);

// A short sentence on why a save could not be loaded, naming the file.
std::string DescribeLoadFailure(LoadOutcome outcome, const std::string& path);
