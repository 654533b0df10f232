// libFuzzer target: arbitrary bytes as a save file for the whole loading
// routine. Each input is written to a file and loaded into a pre-filled
// series, with the records and the players' names asked for; the target
// checks that the outcome is one that the file's bytes decide (and that only
// Loaded says damaged), that only Loaded changes the series (and then leaves
// the slots past the records read at 0), the records and the names, that
// every player's name can be shown, and that the temporary folder holds
// nothing afterwards.
//
// The decompressor's window carries over from one input to the next, and
// its bytes can become bytes of the image that the history reader reads. The
// history reader is fuzzed on its own with any bytes (history_fuzzer), so a
// crash there does not hinge on what the window held.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "save/load_save.h"
#include "tests/support/load_checks.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process in the temporary folder, removed at exit: the
// input file, and a folder "tmp" that becomes the loader's temporary folder.
struct FuzzFolder {
  FuzzFolder() {
    root = fs::temp_directory_path() / ("load-fuzz-" + std::to_string(getpid()));
    fs::create_directories(root / "tmp");
    input = (root / "input.SAV").string();
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
  }
  ~FuzzFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  fs::path root;
  std::string input;
};

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzFolder folder;
  WriteBytes(folder.input, Bytes(data, data + size));

  const SeriesSlots before = PrefilledSeries();
  SeriesSlots series = before;
  HistoryRecords history;
  std::array<std::string, kPlayerSlots> unread;
  unread.fill("unread");
  CivilizationNames names(unread);
  const LoadResult result = LoadSave(folder.input, series, &history, &names);
  Check(IsResultOfTheBytes(result));
  if (result.outcome == LoadOutcome::Loaded) {
    Check(result.recordsRead >= 0 && result.recordsRead <= kScoreSlots);
    for (int i = result.recordsRead; i < kScoreSlots; ++i) Check(series[i] == 0);
    Check(history.Read().size() == static_cast<std::size_t>(result.recordsRead));
    // Every player number that an entry can carry.
    for (std::int32_t player = 0; player < 256; ++player) Check(IsShowableName(names.Of(player)));
  } else {
    Check(series == before);
    Check(history.table == nullptr);
    for (std::int32_t player = 0; player < kPlayerSlots; ++player) Check(names.Of(player) == "unread");
  }
  Check(fs::is_empty(folder.root / "tmp"));
  return 0;
}
