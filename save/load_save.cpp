#include "save/load_save.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>

#include "save/history/history.h"
#include "save/implode/explode.h"
#include "save/temporary_file.h"

#include <sys/stat.h>

namespace {

constexpr int kUncompressedMark = 'C';

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForReading(const std::string& path) { return File(std::fopen(path.c_str(), "rb")); }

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

// Reads the whole open file as a save image and, if it starts with "C",
// hands it to the history reader.
LoadResult ReadImage(std::FILE* file, std::int64_t length, SeriesSlots& ScoreSeries, HistoryRecords* history,
                     LoadOutcome whenEmpty) {
  if (length <= 0) return {whenEmpty};
  if (length > INT32_MAX) return {LoadOutcome::TooLarge};
  const std::unique_ptr<std::uint8_t[]> image(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(length)]);
  if (!image) return {LoadOutcome::OutOfMemory};
  // A file that shrank since its length was taken gives the bytes it still has.
  const auto read = static_cast<std::int32_t>(std::fread(image.get(), 1, static_cast<std::size_t>(length), file));
  if (read == 0) return {whenEmpty};
  if (image[0] != kUncompressedMark) return {LoadOutcome::NotASave};
  const std::optional<int> records = ReadHistory(ScoreSeries, image.get(), read, history);
  if (!records) return {LoadOutcome::OutOfMemory};
  return {LoadOutcome::Loaded, *records};
}

LoadResult LoadCompressed(const std::string& path, SeriesSlots& ScoreSeries, HistoryRecords* history) {
  const std::optional<TemporaryFile> decompressed = TemporaryFile::Create();
  if (!decompressed) return {LoadOutcome::CannotCreateTemporary};
  // The result is not needed: what the temporary file holds decides.
  ExplodeFile(path.c_str(), decompressed->Path().c_str());
  const File file = OpenForReading(decompressed->Path());
  if (!file) return {LoadOutcome::EmptyImage};
  const std::optional<std::int64_t> length = LengthOf(file.get());
  return ReadImage(file.get(), length.value_or(0), ScoreSeries, history, LoadOutcome::EmptyImage);
}

}  // namespace

LoadResult LoadSave(const std::string& path, SeriesSlots& ScoreSeries, HistoryRecords* history) {
  File file = OpenForReading(path);
  if (!file) return {LoadOutcome::CannotOpenFile};
  const std::optional<std::int64_t> length = LengthOf(file.get());
  const int first = std::fgetc(file.get());
  if (!length || first == EOF) return {LoadOutcome::EmptyFile};
  if (*length > INT32_MAX) return {LoadOutcome::TooLarge};
  if (first == kUncompressedMark) {
    std::rewind(file.get());
    return ReadImage(file.get(), *length, ScoreSeries, history, LoadOutcome::EmptyFile);
  }
  file.reset();
  return LoadCompressed(path, ScoreSeries, history);
}

std::string DescribeLoadFailure(LoadOutcome outcome, const std::string& path) {
  const std::string name = "'" + path + "'";
  switch (outcome) {
    case LoadOutcome::Loaded:
      break;
    case LoadOutcome::CannotOpenFile:
      return "Cannot open " + name + ".";
    case LoadOutcome::EmptyFile:
      return name + " is empty.";
    case LoadOutcome::TooLarge:
      return name + " is too large to be a save.";
    case LoadOutcome::CannotCreateTemporary:
      return "Cannot create a temporary file to decompress " + name + ".";
    case LoadOutcome::EmptyImage:
      return name + " is not a save that Tallyscope can read.";
    case LoadOutcome::NotASave:
      return name + " is not a Civilization III save.";
    case LoadOutcome::OutOfMemory:
      return "Not enough memory to read " + name + ".";
  }
  return {};
}
