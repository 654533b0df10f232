// The follower over a scratch folder, with change notifications and a timer
// that the test drives: "Changed" is a notice from the platform, "Fire" the
// end of the settling time.
#include "app/saves_folder_follower.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/watch/manual_folder_change_notifier.h"
#include "platform/watch/manual_one_shot_timer.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

class SavesFolderFollowerTest : public testing::Test {
 protected:
  TempDir folder;
  ManualFolderChangeNotifier notifier;
  ManualOneShotTimer timer;
  // Each save handed out, with its size at that moment.
  std::vector<std::pair<std::string, std::uintmax_t>> handedOut;
  SavesFolderFollower::Taken answer = SavesFolderFollower::Taken::Yes;
  SavesFolderFollower follower{notifier, timer, [this](const std::string& path) {
                                 handedOut.emplace_back(path, fs::file_size(path));
                                 return answer;
                               }};

  std::string Write(const fs::path& name, std::size_t size) {
    const std::string path = (folder.Path() / name).string();
    WriteBytes(path, Bytes(size, 'C'));
    return path;
  }
  void Append(const std::string& path, std::size_t size) {
    std::ofstream(path, std::ios::app) << std::string(size, 'x');
  }
  // The platform reports the change, then the settling time passes.
  void SettleAfterChange() {
    notifier.Changed();
    timer.Fire();
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, size] : handedOut) paths.push_back(path);
    return paths;
  }
};

TEST_F(SavesFolderFollowerTest, ASaveWrittenInTwoStepsIsHandedOutOnceWhenComplete) {
  follower.Start(folder.Path().string());
  EXPECT_EQ(notifier.Watched(), std::vector<std::string>{folder.Path().string()});
  EXPECT_FALSE(timer.Running());  // nothing settles: no timer

  const std::string save = Write("Game.SAV", 1000);
  notifier.Changed();
  EXPECT_TRUE(timer.Running());
  EXPECT_EQ(timer.Delay(), 1000);
  Append(save, 500);  // the second step comes before the settling time is over
  timer.Fire();
  EXPECT_TRUE(handedOut.empty());
  EXPECT_TRUE(timer.Running());  // settling again
  timer.Fire();
  ASSERT_EQ(handedOut.size(), 1u);
  EXPECT_EQ(handedOut[0], std::make_pair(save, std::uintmax_t{1500}));
  EXPECT_FALSE(timer.Running());

  // Changes elsewhere, and notices with no change, hand out nothing more.
  Write("notes.txt", 10);
  Write("game.sav.tmp", 10);
  SettleAfterChange();
  SettleAfterChange();
  EXPECT_EQ(handedOut.size(), 1u);
  EXPECT_FALSE(timer.Running());
}

TEST_F(SavesFolderFollowerTest, ASaveWrittenAgainIsHandedOutAgainAndSavesThereAtTheStartAreNot) {
  const std::string old = Write("old.SAV", 300);
  follower.Start(folder.Path().string());
  SettleAfterChange();
  EXPECT_TRUE(handedOut.empty());

  const std::string save = Write("turn.sav", 700);  // the ending in any case
  SettleAfterChange();
  Write("turn.sav", 900);
  SettleAfterChange();
  Write("old.SAV", 400);
  SettleAfterChange();
  EXPECT_EQ(Paths(), (std::vector<std::string>{save, save, old}));
}

TEST_F(SavesFolderFollowerTest, SavesCompleteTogetherAreHandedOutOldestFirst) {
  follower.Start(folder.Path().string());
  const std::string newer = Write("b.SAV", 10);
  const std::string older = Write("a.SAV", 10);
  fs::last_write_time(older, fs::last_write_time(newer) - std::chrono::seconds(5));
  SettleAfterChange();
  EXPECT_EQ(Paths(), (std::vector<std::string>{older, newer}));
}

TEST_F(SavesFolderFollowerTest, ASaveInAFolderInsideIsSeenButNotOneDeeper) {
  follower.Start(folder.Path().string());
  fs::create_directories(folder.Path() / "Auto" / "deeper");
  notifier.Changed();  // the new folder
  const std::string autosave = (folder.Path() / "Auto").string();
  EXPECT_EQ(notifier.Watched(), (std::vector<std::string>{folder.Path().string(), autosave}));

  const std::string save = Write(fs::path("Auto") / "Autosave.SAV", 50);
  Write(fs::path("Auto") / "deeper" / "hidden.SAV", 50);
  SettleAfterChange();
  EXPECT_EQ(Paths(), std::vector<std::string>{save});
}

// A save the receiver cannot read yet (the game still holds it) is tried
// again each settling time, a limited number of times.
TEST_F(SavesFolderFollowerTest, ASaveNotReadableYetIsTriedAgainAFewTimes) {
  follower.Start(folder.Path().string());
  answer = SavesFolderFollower::Taken::NotYet;
  Write("held.SAV", 20);
  SettleAfterChange();
  for (int k = 1; k < SavesFolderFollower::kTries; ++k) {
    ASSERT_TRUE(timer.Running());
    timer.Fire();
  }
  EXPECT_EQ(handedOut.size(), static_cast<std::size_t>(SavesFolderFollower::kTries));
  EXPECT_FALSE(timer.Running());

  answer = SavesFolderFollower::Taken::Yes;
  SettleAfterChange();  // unchanged: left alone
  EXPECT_EQ(handedOut.size(), static_cast<std::size_t>(SavesFolderFollower::kTries));
  Write("held.SAV", 30);
  SettleAfterChange();
  EXPECT_EQ(handedOut.size(), static_cast<std::size_t>(SavesFolderFollower::kTries) + 1);
}

TEST_F(SavesFolderFollowerTest, StoppingStopsTheWatchAndTheTimer) {
  follower.Start(folder.Path().string());
  Write("late.SAV", 20);
  notifier.Changed();
  follower.Stop();
  EXPECT_FALSE(follower.Following());
  EXPECT_TRUE(notifier.Watched().empty());
  EXPECT_FALSE(timer.Running());
  SettleAfterChange();
  EXPECT_TRUE(handedOut.empty());
}

TEST(FollowingNote, NamesTheFolderAndTheSaveLoadedLastFromTheFolderOn) {
  const fs::path folder = fs::path("games") / "Saves";
  const struct {
    std::string lastLoaded;
    std::string note;
  } cases[] = {
      {"", "Following " + folder.string()},
      {(folder / "Auto" / "a.SAV").string(),
       "Following " + folder.string() + " - last loaded: " + (fs::path("Auto") / "a.SAV").string()},
      {(fs::path("elsewhere") / "b.SAV").string(),
       "Following " + folder.string() + " - last loaded: " + (fs::path("elsewhere") / "b.SAV").string()},
  };
  for (const auto& c : cases) EXPECT_EQ(FollowingNote(folder.string(), c.lastLoaded), c.note) << c.lastLoaded;
}

}  // namespace
