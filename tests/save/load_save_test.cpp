#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "save/decompressed_image.h"
#include "save/history/civilization_names.h"
#include "save/history/player_series.h"
#include "save/implode/explode.h"
#include "save/load_save.h"
#include "save/loaded_save.h"
#include "save/temporary_file.h"
#include "tests/support/implode_encoder.h"
#include "tests/support/save_images.h"
#include "tests/support/test_files.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>

#include <atomic>
#include <fstream>
#include <thread>
#endif

namespace {

namespace fs = std::filesystem;

Bytes Compressed(const Bytes& image) { return ImplodeCompress(image, 6); }

// The views of files in `folder` that this process has mapped into memory,
// as the system lists them.
int MappingsOfFilesIn(const fs::path& folder) {
  int count = 0;
#ifdef _WIN32
  // Each view, by the name of its file, which Windows gives in a form of its
  // own: the folder's last part, a random name, tells ours.
  const std::wstring mark = folder.filename().wstring();
  MEMORY_BASIC_INFORMATION region{};
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.Type != MEM_MAPPED || region.BaseAddress != region.AllocationBase) continue;
    wchar_t name[MAX_PATH * 2] = {};
    if (K32GetMappedFileNameW(GetCurrentProcess(), region.BaseAddress, name, MAX_PATH * 2) == 0) continue;
    if (std::wstring(name).find(mark) != std::wstring::npos) ++count;
  }
#else
  std::ifstream maps("/proc/self/maps");
  const std::string prefix = folder.string() + "/";
  for (std::string line; std::getline(maps, line);) {
    const std::size_t path = line.find(" /");
    if (path != std::string::npos && line.compare(path + 1, prefix.size(), prefix) == 0) ++count;
  }
#endif
  return count;
}

// A plain save image of exactly `length` bytes (a few hundred at least):
// its history, then zeros.
Bytes PlainSaveOfLength(std::size_t length) {
  Bytes image = SaveImage({10, 20, 30});
  image.resize(length, 0);
  return image;
}

// Runs each test in a folder of its own that is also the temporary folder
// and the current folder, so that what a load leaves behind shows.
class LoadSaveTest : public testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (scratch_.Root() / name).string();
    WriteBytes(path, bytes);
    return path;
  }

  bool TemporaryFolderIsEmpty() const { return fs::is_empty(scratch_.Temporary()); }

  ScratchFolders scratch_;
};

TEST_F(LoadSaveTest, ReadsPlainAndCompressedSavesAlikeAndLeavesNoFileBehind) {
  const std::vector<std::int32_t> scores = {7, 120, 340, -5, 0, 2000};
  for (const Bytes& file : {SaveImage(scores), Compressed(SaveImage(scores))}) {
    SeriesSlots series;
    series.fill(99);
    const LoadResult result = LoadSave(Write("game.SAV", file), series);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(result.recordsRead, 6);
    EXPECT_FALSE(result.damaged);
    for (int i = 0; i < kScoreSlots; ++i) EXPECT_EQ(series[i], i < 6 ? scores[i] : 0) << i;
    EXPECT_TRUE(TemporaryFolderIsEmpty());
  }
}

TEST_F(LoadSaveTest, HandsOutTheRecordsReadWhenAskedAndFillsTheSeriesAlike) {
  const std::vector<TurnRecord> turns = {{{1, 7}, {2, 9}}, {}, {{2, 40}, {1, 30}}};
  for (const Bytes& file : {SaveImageOfRecords(turns), Compressed(SaveImageOfRecords(turns))}) {
    const std::string path = Write("game.SAV", file);
    SeriesSlots alone{};
    ASSERT_EQ(LoadSave(path, alone).outcome, LoadOutcome::Loaded);
    SeriesSlots series{};
    HistoryRecords history;
    const LoadResult result = LoadSave(path, series, &history);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(series, alone);
    ASSERT_EQ(history.Read().size(), 3u);
    for (std::size_t i = 0; i < turns.size(); ++i) {
      ASSERT_EQ(StoredEntryCount(history.Read()[i]), static_cast<int>(turns[i].size())) << i;
      for (std::size_t j = 0; j < turns[i].size(); ++j) {
        EXPECT_EQ(StoredEntry(history.Read()[i], static_cast<int>(j)).A, turns[i][j].player) << i << ", " << j;
        EXPECT_EQ(StoredEntry(history.Read()[i], static_cast<int>(j)).C, turns[i][j].score) << i << ", " << j;
      }
    }
  }
  // A load that fails hands out nothing.
  const Bytes earlier = SaveImageOfRecords({{{3, 1}}});
  SeriesSlots series{};
  HistoryRecords history;
  ASSERT_EQ(LoadSave(Write("earlier.SAV", earlier), series, &history).outcome, LoadOutcome::Loaded);
  EXPECT_EQ(LoadSave(Write("text.SAV", {'h', 'i'}), series, &history).outcome, LoadOutcome::EmptyImage);
  ASSERT_EQ(history.Read().size(), 1u);
  EXPECT_EQ(StoredEntry(history.Read()[0], 0).A, 3);
}

TEST_F(LoadSaveTest, HandsOutThePlayersNamesWhenAskedOnlyForASaveLoaded) {
  const Bytes named = SaveImageOfRecords({{{1, 7}, {2, 9}}}, LeaderSections({0, 16, 21}));
  for (const Bytes& file : {named, Compressed(named)}) {
    SeriesSlots series{};
    CivilizationNames names;
    ASSERT_EQ(LoadSave(Write("game.SAV", file), series, nullptr, &names).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(names.Of(1), "English");
    EXPECT_EQ(names.Of(2), "Celts");
    // A load that fails leaves them as they were; one that succeeds replaces them.
    EXPECT_EQ(LoadSave(Write("text.SAV", {'h', 'i'}), series, nullptr, &names).outcome, LoadOutcome::EmptyImage);
    EXPECT_EQ(LoadSave(Write("other.SAV", Compressed({'P', 'K'})), series, nullptr, &names).outcome,
              LoadOutcome::NotASave);
    EXPECT_EQ(names.Of(1), "English");
    ASSERT_EQ(LoadSave(Write("unnamed.SAV", SaveImage({1})), series, nullptr, &names).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(names.Of(1), "Player 1");
  }
}

// The turns a series holds, in order.
std::vector<int> HeldTurns(const RecordedSeries& series) {
  std::vector<int> turns;
  for (int turn = 0; turn < kScoreSlots; ++turn) {
    if (series.held[static_cast<std::size_t>(turn)]) turns.push_back(turn);
  }
  return turns;
}

// A save loaded whole holds the turns whose records have entries and no
// other, each with its entry's culture: entry 0's in the save's own line,
// each player's own in theirs. An empty record is a turn without a point.
TEST_F(LoadSaveTest, ALoadedSaveHoldsTheTurnsWithEntriesEachWithItsCulture) {
  const std::vector<TurnRecord> turns = {{{1, 7, 70}, {2, 9, 90}}, {}, {{2, 40, 400}, {1, 30, 300}}};
  const LoadedSave save = LoadSaveFile(Write("game.SAV", SaveImageOfRecords(turns)));
  ASSERT_TRUE(save.Loaded());
  EXPECT_EQ(HeldTurns(save.series), (std::vector<int>{0, 2}));
  EXPECT_EQ(std::vector<std::int32_t>(save.series.culture.begin(), save.series.culture.begin() + 3),
            (std::vector<std::int32_t>{70, 0, 400}));
  ASSERT_EQ(save.players.size(), 2u);
  for (const PlayerSeries& player : save.players) {
    EXPECT_EQ(HeldTurns(player.Recorded), (std::vector<int>{0, 2})) << player.Player;
  }
  EXPECT_EQ(save.players[0].Recorded.culture[2], 300);
}

TEST_F(LoadSaveTest, ReportsWhyAFileGaveNoSeriesAndLeavesTheSeriesUntouched) {
  const struct {
    std::string name;
    Bytes file;
    LoadOutcome outcome;
  } cases[] = {
      {"empty file", {}, LoadOutcome::EmptyFile},
      {"text file, not an implode stream", {'h', 'e', 'l', 'l', 'o'}, LoadOutcome::EmptyImage},
      {"dictionary code 7", {0, 7, 0xFF, 0xFF}, LoadOutcome::EmptyImage},
      {"an implode stream of something else", Compressed({'P', 'K', 1, 2, 3}), LoadOutcome::NotASave},
      {"a stream that decompresses to nothing", {0, 4, 0x01, 0xFF}, LoadOutcome::EmptyImage},
  };
  for (const auto& c : cases) {
    SeriesSlots series;
    series.fill(99);
    EXPECT_EQ(LoadSave(Write("file.SAV", c.file), series).outcome, c.outcome) << c.name;
    EXPECT_EQ(series[0], 99) << c.name;
    EXPECT_EQ(series[540], 99) << c.name;
    EXPECT_TRUE(TemporaryFolderIsEmpty()) << c.name;
  }
  SeriesSlots series;
  series.fill(99);
  EXPECT_EQ(LoadSave((scratch_.Root() / "missing.SAV").string(), series).outcome, LoadOutcome::CannotOpenFile);
  EXPECT_EQ(LoadSave("", series).outcome, LoadOutcome::CannotOpenFile);
  EXPECT_EQ(series[1], 99);
}

// Told block by block how much of the file was read, from its start (and
// of a compressed save, to its end); stopped when the watch says so, with
// the series untouched and nothing left behind.
TEST_F(LoadSaveTest, AWatchedLoadTellsHowFarItHasComeAndStopsWhenTold) {
  const Bytes image = SaveImageOfRecords({{{0, 10}}, {{0, 20}}}, Incompressible(100000));
  const Bytes packed = Compressed(image);
  ASSERT_GT(packed.size(), 100000u);
  for (const bool compressed : {false, true}) {
    const Bytes& file = compressed ? packed : image;
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    const std::string path = Write("game.SAV", file);
    std::vector<LoadProgress> told;
    SeriesSlots series;
    series.fill(99);
    const LoadResult result = LoadSave(path, series, nullptr, nullptr, [&](LoadProgress progress) {
      told.push_back(progress);
      return true;
    });
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(series[1], 20);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front().done, compressed ? 16384 : 0);  // the header comes with the first block
    for (std::size_t k = 0; k < told.size(); ++k) {
      EXPECT_EQ(told[k].whole, static_cast<std::int64_t>(file.size())) << k;
      if (k > 0) {
        EXPECT_GE(told[k].done, told[k - 1].done) << k;
      }
    }
    if (compressed) {
      EXPECT_GE(told.size(), 7u);  // a block of 16 KiB at a time
      EXPECT_EQ(told.back().done, static_cast<std::int64_t>(file.size()));
    }

    for (const std::size_t stopAt : {std::size_t{0}, told.size() - 1}) {
      std::size_t asked = 0;
      series.fill(99);
      const LoadResult stopped =
          LoadSave(path, series, nullptr, nullptr, [&](LoadProgress) { return asked++ < stopAt; });
      EXPECT_EQ(stopped.outcome, LoadOutcome::Cancelled) << stopAt;
      EXPECT_EQ(asked, stopAt + 1);
      EXPECT_EQ(series[0], 99) << stopAt;
      EXPECT_TRUE(TemporaryFolderIsEmpty()) << stopAt;
    }
  }
}

TEST_F(LoadSaveTest, ADamagedCompressedSaveGivesTheRecordsBeforeTheDamageAndSaysSo) {
  const std::vector<std::int32_t> scores = RisingScores(300, 10, 7);
  const Bytes whole = Compressed(SaveImage(scores));
  const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * 6 / 10));
  SeriesSlots series;
  series.fill(99);
  const LoadResult result = LoadSave(Write("cut.SAV", cut), series);
  EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
  EXPECT_TRUE(result.damaged);
  EXPECT_GT(result.recordsRead, 0);
  EXPECT_LT(result.recordsRead, 300);
  for (int i = 0; i < kScoreSlots; ++i) EXPECT_EQ(series[i], i < result.recordsRead ? scores[i] : 0) << i;
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

// A save image that ends inside its history section, where the record count
// promises more records than there are, is damaged as a cut stream is; one
// that ends after the section is not.
TEST_F(LoadSaveTest, AnImageCutInsideItsHistoryIsDamagedAndOneCutAfterItIsNot) {
  const std::vector<std::int32_t> scores = RisingScores(300, 10, 7);
  const Bytes image = SaveImage(scores);
  const auto cut = [&](std::size_t length) { return Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length)); };
  // 200 bytes before "HIST", 16 of its head, 28 bytes a record, 50 bytes after.
  const struct {
    std::string name;
    Bytes file;
    int recordsRead;
    bool damaged;
  } cases[] = {
      {"plain, cut in record 100", cut(216 + 100 * 28 + 5), 100, true},
      {"plain, cut just after the count", cut(206), 0, true},
      {"plain, cut after the history", cut(image.size() - 20), 300, false},
      {"compressed whole, of an image cut in record 100", Compressed(cut(216 + 100 * 28 + 5)), 100, true},
      {"compressed whole, of an image cut after the history", Compressed(cut(image.size() - 20)), 300, false},
  };
  for (const auto& c : cases) {
    SeriesSlots series;
    series.fill(99);
    const LoadResult result = LoadSave(Write("game.SAV", c.file), series);
    ASSERT_EQ(result.outcome, LoadOutcome::Loaded) << c.name;
    EXPECT_EQ(result.recordsRead, c.recordsRead) << c.name;
    EXPECT_EQ(result.damaged, c.damaged) << c.name;
    for (int i = 0; i < kScoreSlots; ++i) EXPECT_EQ(series[i], i < c.recordsRead ? scores[i] : 0) << c.name << ", " << i;
  }
}

// A compressed save whose stream ends after the image's history gives every
// turn: it ends early rather than losing part of its history. A stream of
// something that is not a save is never said to be damaged.
TEST_F(LoadSaveTest, ACompressedSaveCutAfterItsHistoryEndsEarlyWithEveryTurn) {
  const std::vector<std::int32_t> scores = RisingScores(300, 10, 7);
  Bytes image = SaveImage(scores);
  for (int i = 0; i < 4000; ++i) image.push_back(static_cast<std::uint8_t>(i * 7919 >> 3));
  const Bytes whole = Compressed(image);
  const Bytes cut(whole.begin(), whole.end() - 300);
  SeriesSlots series;
  const LoadResult result = LoadSave(Write("game.SAV", cut), series);
  ASSERT_EQ(result.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(result.recordsRead, 300);
  EXPECT_TRUE(result.damaged);
  EXPECT_TRUE(result.historyWhole);
  EXPECT_EQ(DescribeDamagedSave(result, "game.SAV"), "'game.SAV' ends early, after its history: every turn was read.");

  image[0] = 'P';
  const Bytes foreign = Compressed(image);
  const LoadResult notASave = LoadSave(Write("other.SAV", Bytes(foreign.begin(), foreign.end() - 300)), series);
  EXPECT_EQ(notASave.outcome, LoadOutcome::NotASave);
  EXPECT_FALSE(notASave.damaged);
}

TEST_F(LoadSaveTest, AnImageWithoutHistoryClearsTheSeries) {
  for (const Bytes& file : {Bytes{'C', 'x', 'y'}, Compressed({'C', 'x', 'y'})}) {
    SeriesSlots series;
    series.fill(99);
    const LoadResult result = LoadSave(Write("nohist.SAV", file), series);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(result.recordsRead, 0);
    EXPECT_EQ(series, SeriesSlots{});
  }
}

TEST_F(LoadSaveTest, NeverTouchesAFileOfTheUsersCalledTempDat) {
  const Bytes mine = {'m', 'i', 'n', 'e'};
  Write("work/temp.dat", mine);
  SeriesSlots series{};
  EXPECT_EQ(LoadSave(Write("game.SAV", Compressed(SaveImage({1, 2}))), series).outcome, LoadOutcome::Loaded);
  EXPECT_EQ(ReadBytes((scratch_.Work() / "temp.dat").string()), mine);
}

TEST_F(LoadSaveTest, WithoutATemporaryFolderACompressedSaveCannotBeRead) {
  SetTemporaryFolder((scratch_.Root() / "no-such-folder").string());
  SeriesSlots series;
  series.fill(99);
  EXPECT_EQ(LoadSave(Write("game.SAV", Compressed(SaveImage({1, 2}))), series).outcome,
            LoadOutcome::CannotCreateTemporary);
  EXPECT_EQ(series[0], 99);
  // A plain save needs no temporary file.
  EXPECT_EQ(LoadSave(Write("plain.SAV", SaveImage({1, 2})), series).outcome, LoadOutcome::Loaded);
}

TEST_F(LoadSaveTest, RefusesFilesBeyondTwoGibibytesBeforeReadingThem) {
  // A file that the decoder would refuse at once as not an implode stream,
  // and a plain save: only the length, told before anything is read, makes
  // either of them too large.
  for (const Bytes& start : {Bytes{0x01, 0x04}, Bytes{'C'}}) {
    const std::string path = Write("huge.SAV", start);
    fs::resize_file(path, std::uintmax_t{1} << 31);  // sparse: no disk space used
    SeriesSlots series;
    series.fill(99);
    ASSERT_EQ(LoadSave(path, series).outcome, LoadOutcome::TooLarge) << int{start[0]};
    EXPECT_EQ(series[0], 99);
    EXPECT_TRUE(TemporaryFolderIsEmpty());
  }
}

// The longest image, through a lower limit: a file or an image one byte
// longer than the limit is too large, and nothing is read into the series.
TEST_F(LoadSaveTest, AnImageOneBytePastTheLimitIsTooLarge) {
  constexpr std::int64_t kLimit = 3000;
  Bytes incompressible(kLimit + 1);
  for (std::size_t i = 0; i < incompressible.size(); ++i) incompressible[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
  incompressible[0] = 'C';
  const struct {
    const char* name;
    Bytes file;
    LoadOutcome outcome;
  } cases[] = {
      {"plain, at the limit", PlainSaveOfLength(kLimit), LoadOutcome::Loaded},
      {"plain, one byte past it", PlainSaveOfLength(kLimit + 1), LoadOutcome::TooLarge},
      {"compressed, its image at the limit", Compressed(PlainSaveOfLength(kLimit)), LoadOutcome::Loaded},
      {"compressed, its image one byte past it", Compressed(PlainSaveOfLength(kLimit + 1)), LoadOutcome::TooLarge},
      {"compressed, far past it", Compressed(PlainSaveOfLength(1 << 20)), LoadOutcome::TooLarge},
      {"compressed, the file itself past it", Compressed(incompressible), LoadOutcome::TooLarge},
  };
  for (const auto& c : cases) {
    SeriesSlots series;
    series.fill(99);
    const LoadResult result = LoadSaveUpTo(kLimit, Write("game.SAV", c.file), series);
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(series[1], c.outcome == LoadOutcome::Loaded ? 20 : 99) << c.name;
    EXPECT_TRUE(TemporaryFolderIsEmpty()) << c.name;
  }
}

// An image many times longer than its compressed file outgrows the room
// first made for it, more than once.
TEST_F(LoadSaveTest, AnImageFarLongerThanItsFileLoadsWhole) {
  Bytes image = SaveImage(RisingScores(300, 10, 7));
  image.insert(image.begin() + 8, std::size_t{5} << 20, 0);
  const Bytes file = Compressed(image);
  ASSERT_LT(file.size() * 100, image.size());
  SeriesSlots series{};
  const LoadResult result = LoadSave(Write("game.SAV", file), series);
  EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(result.recordsRead, 300);
  EXPECT_EQ(series[299], 10 + 7 * 299);
}

// Each load maps its temporary file into memory; whatever the load comes to,
// the mapping is gone when it returns.
TEST_F(LoadSaveTest, EveryLoadUnmapsItsImage) {
  const Bytes whole = Compressed(SaveImage(RisingScores(300, 10, 7)));
  const struct {
    const char* name;
    Bytes file;
    std::int64_t limit;
    LoadOutcome outcome;
  } cases[] = {
      {"a save", whole, kLongestSaveImage, LoadOutcome::Loaded},
      {"a damaged save", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)),
       kLongestSaveImage, LoadOutcome::Loaded},
      {"not a save", Compressed({'P', 'K', 1, 2, 3}), kLongestSaveImage, LoadOutcome::NotASave},
      {"an image past the limit", whole, 1000, LoadOutcome::TooLarge},
      {"nothing decompressed", {0, 4, 0x01, 0xFF}, kLongestSaveImage, LoadOutcome::EmptyImage},
  };
  for (const auto& c : cases) {
    SeriesSlots series{};
    EXPECT_EQ(LoadSaveUpTo(c.limit, Write("game.SAV", c.file), series).outcome, c.outcome) << c.name;
    EXPECT_EQ(MappingsOfFilesIn(scratch_.Temporary()), 0) << c.name;
  }
}

TEST_F(LoadSaveTest, ADecompressedImageKeepsItsBytesAsItGrowsAndIsUnmappedWhenItGoes) {
  std::optional<TemporaryFile> file = TemporaryFile::Create();
  ASSERT_TRUE(file);
  {
    DecompressedImage image(std::move(*file), 0);
    ExplodeOutput::Buffer buffer;
    // Room made again and again, each time a little past the last.
    for (std::size_t step = 0; step < 6; ++step) {
      ASSERT_TRUE(image.MakeRoom(buffer, 4096, buffer.size - buffer.filled + 1, std::size_t{1} << 30)) << step;
      ASSERT_NE(buffer.bytes, nullptr);
      for (std::size_t i = buffer.filled; i < buffer.size; ++i) buffer.bytes[i] = static_cast<std::uint8_t>(i % 251);
      buffer.filled = buffer.size;
    }
    EXPECT_EQ(MappingsOfFilesIn(scratch_.Temporary()), 1);
    ASSERT_TRUE(image.Finish(buffer));
    ASSERT_EQ(image.Length(), buffer.filled);
    ASSERT_GT(image.Length(), std::size_t{6} << 20);
    for (std::size_t i = 0; i < image.Length(); ++i) ASSERT_EQ(image.Bytes()[i], i % 251) << i;
  }
  EXPECT_EQ(MappingsOfFilesIn(scratch_.Temporary()), 0);
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(LoadSaveTest, RefusesWhatIsNotARegularFileBeforeOpeningIt) {
  SeriesSlots series;
  series.fill(99);
  EXPECT_EQ(LoadSave(scratch_.Work().string(), series).outcome, LoadOutcome::Folder);
#ifndef _WIN32
  EXPECT_EQ(LoadSave("/dev/null", series).outcome, LoadOutcome::NotARegularFile);

  // Opening a named pipe for reading waits for a writer. The writer here waits
  // for a reader in turn: for the load, if it opened the pipe (which would then
  // read as empty), else for the test, which opens it after the load.
  const std::string pipe = (scratch_.Root() / "pipe.SAV").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::thread writer([&] { close(open(pipe.c_str(), O_WRONLY)); });
  EXPECT_EQ(LoadSave(pipe, series).outcome, LoadOutcome::NotARegularFile);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  writer.join();
  close(reader);
#endif
  EXPECT_EQ(series[0], 99);
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

#ifndef _WIN32
// A file that cannot be opened says why, in the system's words.
TEST_F(LoadSaveTest, AFileThatCannotBeOpenedGivesTheSystemsReason) {
  const fs::path root = scratch_.Root();
  fs::permissions(root, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  fs::create_symlink("loop.SAV", root / "loop.SAV");
  const std::string tooLong = (root / std::string(300, 'x')).string();
  const std::string locked = Write("locked.SAV", PlainSaveOfLength(400));
  fs::permissions(locked, fs::perms::none);
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {(root / "loop.SAV").string(), "Too many levels of symbolic links"},
      {tooLong, "File name too long"},
      {(root / "missing.SAV").string(), "No such file or directory"},
      {locked, "Permission denied"},
  };
  for (const auto& c : cases) {
    // Not as root, who may open any file.
    const std::string message = InChildProcess([&] {
      if (geteuid() == 0 && seteuid(65534) != 0) return std::string("cannot leave root");
      SeriesSlots series;
      return DescribeLoadFailure(LoadSave(c.path, series), "x");
    });
    EXPECT_EQ(message, "Cannot open 'x': " + c.reason + ".");
  }
}

// The file is opened before its kind is known: a named pipe swapped in for a
// save at any moment is refused at once rather than waiting for a writer.
// The check in a child process that a hung load cannot stop.
TEST_F(LoadSaveTest, ANamedPipeSwappedInForASaveNeverHoldsTheLoad) {
  const std::string path = Write("game.SAV", PlainSaveOfLength(400));
  const std::string plain = Write("plain.SAV", PlainSaveOfLength(400));
  const std::string pipe = (scratch_.Root() / "pipe").string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(60);  // a load that waits for a writer ends here
    std::atomic<bool> done = false;
    std::thread swapper([&] {
      const std::string next = path + ".next";
      for (bool usePipe = true; !done; usePipe = !usePipe) {
        if (usePipe) {
          mkfifo(next.c_str(), 0600);
        } else {
          link(plain.c_str(), next.c_str());
        }
        rename(next.c_str(), path.c_str());
      }
    });
    for (int load = 0; load < 4000; ++load) {
      SeriesSlots series;
      const LoadOutcome outcome = LoadSave(path, series).outcome;
      if (outcome != LoadOutcome::Loaded && outcome != LoadOutcome::NotARegularFile) _exit(2);
    }
    done = true;
    swapper.join();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "the loads hung on the named pipe";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A temporary file that cannot be written in full (here, past the limit on
// the size of the files this process writes) gives no series at all: when
// the first room for the image cannot be made, and when more cannot.
TEST_F(LoadSaveTest, ATemporaryFileThatCannotBeWrittenGivesNoSeries) {
  Bytes image = SaveImage(RisingScores(300, 10, 7));
  image.insert(image.begin() + 8, std::size_t{3} << 20, 0);
  const std::string path = Write("game.SAV", Compressed(image));
  for (const rlim_t fileSizeLimit : {rlim_t{2000}, rlim_t{1200000}}) {
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);  // the write fails instead
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = fileSizeLimit;
    setrlimit(RLIMIT_FSIZE, &small);
    SeriesSlots series;
    series.fill(99);
    const LoadOutcome outcome = LoadSave(path, series).outcome;
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(outcome, LoadOutcome::CannotWriteTemporary) << fileSizeLimit;
    EXPECT_EQ(series[0], 99) << fileSizeLimit;
    EXPECT_TRUE(TemporaryFolderIsEmpty()) << fileSizeLimit;
    EXPECT_EQ(MappingsOfFilesIn(scratch_.Temporary()), 0) << fileSizeLimit;
  }
}
#endif

TEST(DescribeLoadFailure, NamesTheFileForEveryOutcome) {
  const struct {
    LoadOutcome outcome;
    std::string message;
  } cases[] = {
      {LoadOutcome::CannotOpenFile, "Cannot open 'a.SAV'."},
      {LoadOutcome::Folder, "'a.SAV' is a folder."},
      {LoadOutcome::NotARegularFile, "'a.SAV' is not a regular file."},
      {LoadOutcome::EmptyFile, "'a.SAV' is empty."},
      {LoadOutcome::TooLarge, "'a.SAV' is too large to be a save."},
      {LoadOutcome::CannotCreateTemporary, "Cannot create a temporary file to decompress 'a.SAV'."},
      {LoadOutcome::CannotWriteTemporary, "Cannot write the temporary file to decompress 'a.SAV' (is the disk full?)."},
      {LoadOutcome::EmptyImage, "'a.SAV' is not a save that Tallyscope can read."},
      {LoadOutcome::NotASave, "'a.SAV' is not a Civilization III save."},
      {LoadOutcome::OutOfMemory, "Not enough memory to read 'a.SAV'."},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeLoadFailure({c.outcome}, "a.SAV"), c.message);
  EXPECT_EQ(DescribeLoadFailure({.outcome = LoadOutcome::CannotOpenFile, .reason = "Permission denied"}, "a.SAV"),
            "Cannot open 'a.SAV': Permission denied.");
  EXPECT_EQ(DescribeDamagedSave({.outcome = LoadOutcome::Loaded, .damaged = true}, "a.SAV"),
            "'a.SAV' is damaged: only part of its history could be read.");
  EXPECT_EQ(DescribeDamagedSave({.outcome = LoadOutcome::Loaded, .damaged = true, .historyWhole = true}, "a.SAV"),
            "'a.SAV' ends early, after its history: every turn was read.");
}

const fs::path kFixtures = fs::path(TALLYSCOPE_SOURCE_DIR) / ".." / "shared" / "fixtures";

// The players of a save loaded with its records, and the score series.
struct LoadedPlayers {
  SeriesSlots series{};
  HistoryRecords history;
  std::vector<PlayerSeries> players;
};

LoadedPlayers LoadPlayers(const std::string& path) {
  LoadedPlayers loaded;
  EXPECT_EQ(LoadSave(path, loaded.series, &loaded.history).outcome, LoadOutcome::Loaded) << path;
  loaded.players = ReadPlayerSeries(loaded.history.Read());
  return loaded;
}

std::vector<std::int32_t> PlayerNumbers(const std::vector<PlayerSeries>& players) {
  std::vector<std::int32_t> numbers;
  for (const PlayerSeries& player : players) numbers.push_back(player.Player);
  return numbers;
}

TEST(RealSaves, TheLongGameHasFourPlayersOfWhomTwoDropOutPlainOrCompressed) {
  const fs::path save = kFixtures / "game-259-turns.SAV";
  if (!fs::exists(save)) GTEST_SKIP() << "needs the real saves in " << kFixtures << ", which is absent here";
  const TempDir dir;
  const fs::path compressed = dir.File("game-259-turns.SAV");
  WriteBytes(compressed.string(), Compressed(ReadBytes(save.string())));
  for (const fs::path& file : {save, compressed}) {
    const LoadedPlayers loaded = LoadPlayers(file.string());
    EXPECT_EQ(PlayerNumbers(loaded.players), (std::vector<std::int32_t>{1, 2, 3, 4})) << file;
    EXPECT_EQ(EntryZeroPlayer(loaded.history.Read()), 1) << file;
    // Player 1 is in entry 0 throughout: theirs is the line the window draws.
    if (loaded.players.empty()) continue;
    EXPECT_EQ(loaded.players[0].Recorded.score, loaded.series) << file;
    ASSERT_EQ(loaded.history.Read().size(), 259u) << file;
    for (std::size_t turn : {257u, 258u}) {
      const HistoryRecord& record = loaded.history.Read()[turn];
      ASSERT_EQ(StoredEntryCount(record), 2) << file << ", turn " << turn;
      EXPECT_EQ(StoredEntry(record, 0).A, 1) << file << ", turn " << turn;
      EXPECT_EQ(StoredEntry(record, 1).A, 3) << file << ", turn " << turn;
      EXPECT_EQ(loaded.players[1].Recorded.score[turn], 0) << file << ", turn " << turn;
      EXPECT_EQ(loaded.players[3].Recorded.score[turn], 0) << file << ", turn " << turn;
      EXPECT_NE(loaded.players[2].Recorded.score[turn], 0) << file << ", turn " << turn;
    }
  }
}

TEST(RealSaves, TheGameAtItsStartHasEightPlayers) {
  const fs::path save = kFixtures / "game-start-8-civs.SAV";
  if (!fs::exists(save)) GTEST_SKIP() << "needs the real saves in " << kFixtures << ", which is absent here";
  const LoadedPlayers loaded = LoadPlayers(save.string());
  EXPECT_EQ(PlayerNumbers(loaded.players), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// The names of the players of each real save, as the game's own screens and
// the saves' city names tell them.
TEST(RealSaves, NameTheirPlayersCivilisationsPlainOrCompressed) {
  const struct {
    const char* file;
    std::vector<std::string> names;  // players 1, 2, ...
  } cases[] = {
      {"game-259-turns.SAV", {"English", "Celts", "Mongols", "Koreans"}},
      // Its race list has nouns in a Chinese code page under the standard keys.
      {"game-start-8-civs.SAV", {"Chinese", "Aztecs", "Americans", "Iroquois", "Incans", "Mayans", "Dutch", "Mongols"}},
  };
  if (!fs::exists(kFixtures)) GTEST_SKIP() << "needs the real saves in " << kFixtures << ", which is absent here";
  const TempDir dir;
  for (const auto& c : cases) {
    const fs::path save = kFixtures / c.file;
    const std::string compressed = dir.File(c.file);
    WriteBytes(compressed, Compressed(ReadBytes(save.string())));
    for (const std::string& path : {save.string(), compressed}) {
      SeriesSlots series{};
      HistoryRecords history;
      CivilizationNames names;
      ASSERT_EQ(LoadSave(path, series, &history, &names).outcome, LoadOutcome::Loaded) << path;
      const std::vector<PlayerSeries> players = ReadPlayerSeries(history.Read());
      EXPECT_EQ(PlayerNames(players, names), c.names) << path;
      EXPECT_EQ(names.Of(0), "Barbarians") << path;
      EXPECT_EQ(names.Of(static_cast<std::int32_t>(c.names.size()) + 1), "Player " + std::to_string(c.names.size() + 1))
          << path << ": the first slot past the players has no civilisation";
    }
  }
}

// A scenario's race list renames civilisations under the standard keys: the
// scenario's names win. The scenario has no players' sections of a save, so
// the test gives it three.
TEST(RealSaves, AScenariosRaceListNamesItsOwnCivilisations) {
  const fs::path scenario = kFixtures / "scenario-rome.biq";
  if (!fs::exists(scenario)) GTEST_SKIP() << "needs the real files in " << kFixtures << ", which is absent here";
  const TempDir dir;
  const std::string decompressed = dir.File("rome.bin");
  ASSERT_EQ(Explode(scenario.string().c_str(), decompressed.c_str()), ExplodeStatus::Done);
  Bytes image = ReadBytes(decompressed);
  const Bytes players = LeaderSections({0, 2, 3, 5, 1});
  image.insert(image.end(), players.begin(), players.end());
  const CivilizationNames names = ReadCivilizationNames(image.data(), static_cast<std::int32_t>(image.size()));
  EXPECT_EQ(names.Of(1), "Ptolemaics");   // RACE_EGYPTIANS
  EXPECT_EQ(names.Of(2), "Macedonians");  // RACE_GREEKS
  EXPECT_EQ(names.Of(3), "Seleucids");    // RACE_PERSIAN
  EXPECT_EQ(names.Of(4), "Romans");
}

TEST(RealSaves, TheLongGameHolds259TurnsPlainOrCompressed) {
  const fs::path save = kFixtures / "game-259-turns.SAV";
  if (!fs::exists(save)) GTEST_SKIP() << "needs the real saves in " << kFixtures << ", which is absent here";
  SeriesSlots plain{};
  const LoadResult plainResult = LoadSave(save.string(), plain);
  ASSERT_EQ(plainResult.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(plainResult.recordsRead, 259);
  EXPECT_EQ(plain[0], 0);
  EXPECT_EQ(plain[1], 20);
  EXPECT_EQ(plain[10], 25);
  EXPECT_EQ(plain[11], 28);
  EXPECT_EQ(plain[258], 371);
  for (int i = 259; i < kScoreSlots; ++i) EXPECT_EQ(plain[i], 0) << i;

  const fs::path compressed = fs::path(testing::TempDir()) / "tallyscope-game-259-turns.SAV";
  WriteBytes(compressed.string(), Compressed(ReadBytes(save.string())));
  SeriesSlots unpacked{};
  const LoadResult unpackedResult = LoadSave(compressed.string(), unpacked);
  fs::remove(compressed);
  EXPECT_EQ(unpackedResult.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(unpackedResult.recordsRead, 259);
  EXPECT_EQ(unpacked, plain);
}

// The long game cut 3000 bytes into its history: the 39 records before the
// cut, and damaged.
TEST(RealSaves, TheLongGameCutInsideItsHistoryIsDamaged) {
  const fs::path save = kFixtures / "game-259-turns.SAV";
  if (!fs::exists(save)) GTEST_SKIP() << "needs the real saves in " << kFixtures << ", which is absent here";
  const Bytes whole = ReadBytes(save.string());
  const Bytes hist = {'H', 'I', 'S', 'T'};
  const auto marker = std::search(whole.begin(), whole.end(), hist.begin(), hist.end());
  ASSERT_NE(marker, whole.end());
  const TempDir dir;
  const std::string path = dir.File("cut.SAV");
  WriteBytes(path, Bytes(whole.begin(), marker + 3000));
  SeriesSlots full{};
  ASSERT_EQ(LoadSave(save.string(), full).outcome, LoadOutcome::Loaded);
  SeriesSlots series{};
  const LoadResult result = LoadSave(path, series);
  EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
  EXPECT_TRUE(result.damaged);
  EXPECT_EQ(result.recordsRead, 39);
  for (int i = 0; i < kScoreSlots; ++i) EXPECT_EQ(series[i], i < 39 ? full[i] : 0) << i;
}

TEST(RealSaves, TheGameAtItsStartHoldsOneTurn) {
  const fs::path save = kFixtures / "game-start-8-civs.SAV";
  if (!fs::exists(save)) GTEST_SKIP() << "needs the real saves in " << kFixtures << ", which is absent here";
  SeriesSlots series{};
  const LoadResult result = LoadSave(save.string(), series);
  EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(result.recordsRead, 1);
}

}  // namespace
