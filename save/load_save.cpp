#include "save/load_save.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "platform/files/file_for_reading.h"
#include "save/decompressed_image.h"
#include "save/history/civilization_names.h"
#include "save/history/history.h"
#include "save/image_buffer.h"
#include "save/implode/explode.h"
#include "save/temporary_file.h"

#include <sys/stat.h>

namespace {

constexpr int kUncompressedMark = 'C';
// Saves shrink to about a tenth when compressed: the room first made for
// the image of a compressed save is that much larger than the file.
constexpr std::int64_t kExpectedExpansion = 10;
// An uncompressed save is read in pieces of this size, its watch told before each.
constexpr std::size_t kReadPiece = std::size_t{16} << 20;

std::optional<std::int64_t> LengthOf(std::FILE* file) {
#ifdef _WIN32
  struct _stat64 status;
  if (_fstat64(_fileno(file), &status) != 0) return std::nullopt;
#else
  struct stat status;
  if (fstat(fileno(file), &status) != 0) return std::nullopt;
#endif
  return static_cast<std::int64_t>(status.st_size);
}

// Hands a save image of at least one byte to the history reader if it
// starts with "C", and reads its players' names when they are asked for. An
// image that ends inside its history is damaged.
LoadResult ReadSaveImage(const std::uint8_t* image, std::int32_t length, SeriesSlots& ScoreSeries,
                         HistoryRecords* history, CivilizationNames* names) {
  if (image[0] != kUncompressedMark) return {LoadOutcome::NotASave};
  HistoryRecords read;
  const std::optional<int> records = ReadHistory(ScoreSeries, image, length, &read);
  if (!records) return {LoadOutcome::OutOfMemory};
  const bool cutShort = read.cutShort;
  if (history) *history = std::move(read);
  if (names) *names = ReadCivilizationNames(image, length);
  return {LoadOutcome::Loaded, *records, cutShort};
}

// Reads up to `length` bytes of the open file in pieces, telling the watch
// how far it has come before each: the bytes read, fewer when the file ends
// early, or nothing when the watch stops it.
std::optional<std::size_t> ReadInPieces(std::FILE* file, std::uint8_t* bytes, std::size_t length,
                                        const LoadWatch& watch) {
  std::size_t read = 0;
  while (read < length) {
    if (watch && !watch({static_cast<std::int64_t>(read), static_cast<std::int64_t>(length)})) return std::nullopt;
    const std::size_t piece = std::min(kReadPiece, length - read);
    const std::size_t got = std::fread(bytes + read, 1, piece, file);
    read += got;
    if (got < piece) break;
  }
  return read;
}

// Reads the whole open file, whose length is within the longest image, into
// memory as a save image.
LoadResult ReadImage(std::FILE* file, std::int64_t length, SeriesSlots& ScoreSeries, HistoryRecords* history,
                     CivilizationNames* names, LoadOutcome whenEmpty, const LoadWatch& watch) {
  if (length <= 0) return {whenEmpty};
  const std::unique_ptr<std::uint8_t[]> image = NewImageBuffer(static_cast<std::size_t>(length));
  if (!image) return {LoadOutcome::OutOfMemory};
  // A file that shrank since its length was taken gives the bytes it still has.
  const std::optional<std::size_t> read = ReadInPieces(file, image.get(), static_cast<std::size_t>(length), watch);
  if (!read) return {LoadOutcome::Cancelled};
  if (*read == 0) return {whenEmpty};
  return ReadSaveImage(image.get(), static_cast<std::int32_t>(*read), ScoreSeries, history, names);
}

// Decompresses the open file, of `fileLength` bytes, straight into a
// temporary file mapped into memory, stopping before the image passes
// `longestImage` bytes, and reads the image there. What a damaged stream gave
// is read as well, and the result says so. The watch is told how much of
// the file has been decoded.
LoadResult LoadCompressed(std::FILE* input, std::int64_t fileLength, std::int64_t longestImage,
                          SeriesSlots& ScoreSeries, HistoryRecords* history, CivilizationNames* names,
                          const LoadWatch& watch) {
  std::optional<TemporaryFile> file = TemporaryFile::Create();
  if (!file) return {LoadOutcome::CannotCreateTemporary};
  const std::int64_t expectedLength = std::min(fileLength * kExpectedExpansion, longestImage);
  DecompressedImage image(std::move(*file), static_cast<std::size_t>(expectedLength));
  const ExplodeGoOn goOn = [&] { return !watch || watch({std::ftell(input), fileLength}); };
  const ExplodeStatus status = ExplodeStream(input, image, longestImage, goOn);
  if (status == ExplodeStatus::Cancelled) return {LoadOutcome::Cancelled};
  if (status == ExplodeStatus::TooLong) return {LoadOutcome::TooLarge};
  if (status == ExplodeStatus::CannotWriteOutput) return {LoadOutcome::CannotWriteTemporary};
  if (image.Length() == 0) return {LoadOutcome::EmptyImage};
  LoadResult result =
      ReadSaveImage(image.Bytes(), static_cast<std::int32_t>(image.Length()), ScoreSeries, history, names);
  if (status == ExplodeStatus::Damaged && result.outcome == LoadOutcome::Loaded) {
    result.historyWhole = !result.damaged;
    result.damaged = true;
  }
  return result;
}

}  // namespace

LoadResult LoadSave(const std::string& path, SeriesSlots& ScoreSeries, HistoryRecords* history,
                    CivilizationNames* names, const LoadWatch& watch) {
  return LoadSaveUpTo(kLongestSaveImage, path, ScoreSeries, history, names, watch);
}

LoadResult LoadSaveUpTo(std::int64_t longestImage, const std::string& path, SeriesSlots& ScoreSeries,
                        HistoryRecords* history, CivilizationNames* names, const LoadWatch& watch) {
  longestImage = std::min(longestImage, kLongestSaveImage);  // the history reader's lengths are 32-bit
  const FileForReading opened = OpenForReading(path);
  if (!opened.Opened()) return {.outcome = LoadOutcome::CannotOpenFile, .reason = opened.reason};
  if (opened.kind == FileKind::Folder) return {LoadOutcome::Folder};
  if (opened.kind != FileKind::RegularFile) return {LoadOutcome::NotARegularFile};
  const ReadingFile& file = opened.file;
  const std::optional<std::int64_t> length = LengthOf(file.get());
  if (length && *length > longestImage) return {LoadOutcome::TooLarge};
  const int first = std::fgetc(file.get());
  if (!length || first == EOF) return {LoadOutcome::EmptyFile};
  std::rewind(file.get());
  if (first == kUncompressedMark) {
    return ReadImage(file.get(), *length, ScoreSeries, history, names, LoadOutcome::EmptyFile, watch);
  }
  return LoadCompressed(file.get(), *length, longestImage, ScoreSeries, history, names, watch);
}

std::string DescribeLoadFailure(const LoadResult& result, const std::string& path) {
  const std::string name = "'" + path + "'";
  switch (result.outcome) {
    case LoadOutcome::Loaded:
      break;
    case LoadOutcome::CannotOpenFile:
      return "Cannot open " + name + (result.reason.empty() ? "" : ": " + result.reason) + ".";
    case LoadOutcome::Folder:
      return name + " is a folder.";
    case LoadOutcome::NotARegularFile:
      return name + " is not a regular file.";
    case LoadOutcome::EmptyFile:
      return name + " is empty.";
    case LoadOutcome::TooLarge:
      return name + " is too large to be a save.";
    case LoadOutcome::CannotCreateTemporary:
      return "Cannot create a temporary file to decompress " + name + ".";
    case LoadOutcome::CannotWriteTemporary:
      return "Cannot write the temporary file to decompress " + name + " (is the disk full?).";
    case LoadOutcome::EmptyImage:
      return name + " is not a save that Tallyscope can read.";
    case LoadOutcome::NotASave:
      return name + " is not a Civilization III save.";
    case LoadOutcome::OutOfMemory:
      return "Not enough memory to read " + name + ".";
    case LoadOutcome::Cancelled:
      return "Reading " + name + " was stopped.";
  }
  return {};
}

std::string DescribeDamagedSave(const LoadResult& result, const std::string& path) {
  if (result.historyWhole) return "'" + path + "' ends early, after its history: every turn was read.";
  return "'" + path + "' is damaged: only part of its history could be read.";
}
