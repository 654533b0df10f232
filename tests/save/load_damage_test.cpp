// Damaged and foreign files through the whole loading routine: every prefix of
// small saves, and random byte flips and cuts of a large compressed one. Each
// load must end (the test's time limit is set in tests/save/CMakeLists.txt) with an
// outcome that the file's bytes decide, change the series only when it reports
// Loaded, and leave no file behind and none of the user's files changed. A
// compressed save cut short that still loads says it is damaged, and so does
// a plain one cut inside its history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "save/load_save.h"
#include "tests/support/implode_encoder.h"
#include "tests/support/load_checks.h"
#include "tests/support/save_images.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

const Bytes kHist = {'H', 'I', 'S', 'T'};

// A save image with `fillerBytes` bytes of little-repeating data before its
// history, as a real save has the rest of the game there. The filler bytes
// stay below 'C', so they never form a "HIST".
Bytes LargeSaveImage(std::size_t fillerBytes) {
  Bytes image = SaveImage(RisingScores(540, 10, 37));
  std::mt19937 random(2024);
  Bytes filler(fillerBytes);
  for (std::uint8_t& byte : filler) byte = static_cast<std::uint8_t>(random() % 0x40);
  image.insert(image.begin() + 8, filler.begin(), filler.end());
  return image;
}

// Each load runs in a folder of its own: "tmp" is the temporary folder,
// "work" the current folder, holding a file of the user's named temp.dat.
class LoadDamageTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteBytes((scratch_.Work() / "temp.dat").string(), usersFile_);
    openFiles_ = OpenFileCount();
  }

  // Loads `file` and checks everything a load promises; returns its result.
  LoadResult CheckLoad(const Bytes& file, const std::string& what) {
    const std::string path = (scratch_.Root() / "input.SAV").string();
    WriteBytes(path, file);
    const SeriesSlots before = PrefilledSeries();
    SeriesSlots series = before;
    const LoadResult result = LoadSave(path, series);

    EXPECT_TRUE(IsResultOfTheBytes(result)) << what << ": outcome " << static_cast<int>(result.outcome);
    if (result.outcome == LoadOutcome::Loaded) {
      EXPECT_GE(result.recordsRead, 0) << what;
      EXPECT_LE(result.recordsRead, kScoreSlots) << what;
      for (int i = result.recordsRead; i < kScoreSlots; ++i) EXPECT_EQ(series[i], 0) << what << ", slot " << i;
    } else {
      EXPECT_EQ(series, before) << what;
    }
    EXPECT_TRUE(fs::is_empty(scratch_.Temporary())) << what;
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.Work()), fs::directory_iterator()), 1) << what;
    EXPECT_EQ(ReadBytes((scratch_.Work() / "temp.dat").string()), usersFile_) << what;
    EXPECT_EQ(ReadBytes(path), file) << what;
    EXPECT_EQ(OpenFileCount(), openFiles_) << what;
    return result;
  }

  ScratchFolders scratch_;
  int openFiles_ = 0;
  const Bytes usersFile_ = {'m', 'i', 'n', 'e'};
};

TEST_F(LoadDamageTest, EveryPrefixOfASmallSaveLoadsOrIsRefused) {
  const Bytes image = SaveImage(RisingScores(12, 100, 50));
  // A plain save shows a cut only inside its history: from the first length
  // at which the record count can be read to the length at which the last
  // record (of 28 bytes) ends on the last byte, the count promises more.
  const auto marker = static_cast<std::size_t>(std::search(image.begin(), image.end(), kHist.begin(), kHist.end()) - image.begin());
  const std::size_t countRead = marker + 6;
  const std::size_t lastRecordEnds = marker + 16 + 12 * 28;
  const struct {
    const char* name;
    Bytes save;
    bool compressed;
  } saves[] = {{"plain", image, false},
               {"compressed", ImplodeCompress(image, 6), true},
               {"compressed, code 4", ImplodeCompress(image, 4), true}};
  for (const auto& s : saves) {
    std::set<LoadOutcome> outcomes;
    for (std::size_t length = 0; length <= s.save.size(); ++length) {
      const Bytes prefix(s.save.begin(), s.save.begin() + static_cast<std::ptrdiff_t>(length));
      const std::string what = std::string(s.name) + " cut to " + std::to_string(length) + " bytes";
      const LoadResult result = CheckLoad(prefix, what);
      outcomes.insert(result.outcome);
      // A compressed stream shows wherever it was cut: its end code is missing.
      const bool insideHistory = length >= countRead && length <= lastRecordEnds;
      if (result.outcome == LoadOutcome::Loaded) {
        EXPECT_EQ(result.damaged, s.compressed ? length < s.save.size() : insideHistory) << what;
      }
    }
    // The whole file loads, and a file of no bytes is reported as empty.
    EXPECT_TRUE(outcomes.count(LoadOutcome::Loaded)) << s.name;
    EXPECT_TRUE(outcomes.count(LoadOutcome::EmptyFile)) << s.name;
  }
}

TEST_F(LoadDamageTest, RandomFlipsAndCutsOfALargeCompressedSaveLoadOrAreRefused) {
  const Bytes save = ImplodeCompress(LargeSaveImage(300000), 6);
  ASSERT_GT(save.size(), 200000u);
  const LoadResult whole = CheckLoad(save, "the whole save");
  ASSERT_EQ(whole.outcome, LoadOutcome::Loaded);
  ASSERT_FALSE(whole.damaged);

  std::mt19937 random(6);
  auto anyOffset = [&] { return static_cast<std::size_t>(random() % save.size()); };
  std::set<LoadOutcome> outcomes;
  for (int flip = 0; flip < 300; ++flip) {
    Bytes damaged = save;
    // One flip in four hits the header or the first codes.
    const std::size_t at = flip % 4 == 0 ? random() % 16 : anyOffset();
    damaged[at] ^= static_cast<std::uint8_t>(1 + random() % 255);
    outcomes.insert(CheckLoad(damaged, "byte " + std::to_string(at) + " changed").outcome);
  }
  EXPECT_GT(outcomes.size(), 1u) << "no flip made the file unreadable";
  for (int cut = 0; cut < 100; ++cut) {
    const std::size_t length = anyOffset();
    const std::string what = "cut to " + std::to_string(length) + " bytes";
    const LoadResult result = CheckLoad(Bytes(save.begin(), save.begin() + static_cast<std::ptrdiff_t>(length)), what);
    if (result.outcome == LoadOutcome::Loaded) {
      EXPECT_TRUE(result.damaged) << what;
    }
  }
}

}  // namespace
