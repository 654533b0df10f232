#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "save/score_series.h"
#include "save/history/civilization_names.h"
#include "save/history/history.h"

// What became of a load. Every outcome but Loaded leaves the series untouched.
enum class LoadOutcome {
  Loaded,                 // the series holds the save's history (all 0 without one)
  CannotOpenFile,         // the file cannot be opened
  Folder,                 // the path names a folder
  NotARegularFile,        // the path names a device, a named pipe or a socket
  EmptyFile,              // the file holds no bytes
  TooLarge,               // the file or its image is longer than 2 GiB - 1
  CannotCreateTemporary,  // no temporary file to decompress into
  CannotWriteTemporary,   // writing the temporary file failed (a full disk, say)
  EmptyImage,             // decompressing gave nothing: not an implode stream this program reads
  NotASave,               // the image does not start with "C"
  OutOfMemory,            // the image or the record table cannot be allocated
  Cancelled,              // the load's watch stopped it before it ended
};

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::Loaded;
  int recordsRead = 0;  // history records read into the series, when Loaded
  // Loaded from a compressed save whose stream ends early or holds damaged
  // data, or from an image that ends inside its history (its record count
  // promises more records than it holds): the series holds the history that
  // the bytes before the damage give.
  bool damaged = false;
  // Damaged, yet every turn record the history promised was read: the file
  // ends early only after its history.
  bool historyWhole = false;
  // The system's words for why the file could not be opened (CannotOpenFile).
  std::string reason = {};
};

// How far a load has come: the bytes of the file read (and of a compressed
// save, decoded) so far, of its length.
struct LoadProgress {
  std::int64_t done = 0;
  std::int64_t whole = 0;
};

// Told now and then, while a load reads its file (for each block), how far
// it has come; false stops the load, which ends Cancelled.
using LoadWatch = std::function<bool(LoadProgress)>;

// Loads a save into the series. Only a regular file is read: a folder, a
// device or a named pipe is refused, as what was opened (never waiting for
// it) shows, before anything is read. A file whose
// first byte is "C" is the save image itself; any other is an implode stream,
// decompressed straight into a temporary file mapped into memory, which
// leaves nothing behind whatever happens, and refused as too large as soon
// as its image would pass 2 GiB - 1. An image
// that starts with "C" is read by the history reader. When `history` is
// given, a load that ends Loaded hands it the records read as well, and when
// `names` is, the names of the save's players; any other leaves them
// untouched. The watch, when given, is told how the reading goes.
LoadResult LoadSave(const std::string& path, SeriesSlots& ScoreSeries, HistoryRecords* history = nullptr,
                    CivilizationNames* names = nullptr, const LoadWatch& watch = {});

// The longest save image: its length is a signed 32-bit number.
inline constexpr std::int64_t kLongestSaveImage = INT32_MAX;

// LoadSave with another bound than kLongestSaveImage on the length of the
// file and of its image, beyond which either is TooLarge: tests reach it
// with small files.
LoadResult LoadSaveUpTo(std::int64_t longestImage, const std::string& path, SeriesSlots& ScoreSeries,
                        HistoryRecords* history = nullptr, CivilizationNames* names = nullptr,
                        const LoadWatch& watch = {});

// A short sentence on why a save could not be loaded, naming the file.
std::string DescribeLoadFailure(const LoadResult& result, const std::string& path);

// The sentence for a load that says it was damaged, naming the file.
std::string DescribeDamagedSave(const LoadResult& result, const std::string& path);
