// The follower over a scratch folder, with change notifications and a timer
// that the test drives: "Changed" is a notice from the platform, "Fire" the
// end of the settling time.
#include "app/saves_folder_follower.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/watch/manual_folder_change_notifier.h"
#include "platform/watch/manual_one_shot_timer.h"
#include "tests/support/test_files.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using Taken = SavesFolderFollower::Taken;

// A save handed out: its path, its size at that moment, and whether it was
// its last try.
struct HandedOut {
  std::string path;
  std::uintmax_t size;
  bool lastTry;

  friend bool operator==(const HandedOut&, const HandedOut&) = default;
};

class SavesFolderFollowerTest : public testing::Test {
 protected:
  TempDir folder;
  ManualFolderChangeNotifier notifier;
  ManualOneShotTimer timer;
  std::vector<HandedOut> handedOut;
  Taken answer = Taken::Yes;
  std::vector<std::string> notes;  // each note the follower gave on its folders
  SavesFolderFollower follower{notifier, timer,
                               [this](const std::string& path, bool lastTry, const SavesFolderFollower::Answer& taken) {
                                 handedOut.push_back({path, fs::file_size(path), lastTry});
                                 taken(answer);
                               },
                               [this](const std::string& note) { notes.push_back(note); }};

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
  // The settling time passes `times` times; false when the timer stopped before.
  bool FireTimes(int times) {
    for (int k = 0; k < times; ++k) {
      if (!timer.Running()) return false;
      timer.Fire();
    }
    return true;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const HandedOut& save : handedOut) paths.push_back(save.path);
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
  EXPECT_EQ(handedOut, (std::vector<HandedOut>{{save, 1500, false}}));
  EXPECT_FALSE(timer.Running());

  // Changes elsewhere, and notices with no change, hand out nothing more.
  Write("notes.txt", 10);
  Write("game.sav.tmp", 10);
  SettleAfterChange();
  SettleAfterChange();
  EXPECT_EQ(handedOut.size(), 1u);
  EXPECT_FALSE(timer.Running());
  EXPECT_TRUE(notes.empty());  // every folder followed
}

TEST_F(SavesFolderFollowerTest, ASaveWrittenAgainIsHandedOutAgainAndOfTheSavesThereAtTheStartOnlyTheNewest) {
  const std::string old = Write("old.SAV", 300);
  const std::string older = Write("older.SAV", 200);
  fs::last_write_time(older, fs::last_write_time(old) - std::chrono::seconds(5));
  follower.Start(folder.Path().string());
  SettleAfterChange();
  EXPECT_EQ(Paths(), std::vector<std::string>{old});
  handedOut.clear();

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

// The saves there at the start count as seen, but the newest of them, in
// the folder or a folder inside, is handed out at once, as if it had just
// been written: tried again a second later when it cannot be read yet.
TEST_F(SavesFolderFollowerTest, TheNewestSaveThereAtTheStartIsHandedOutAtOnce) {
  follower.Start(folder.Path().string());
  EXPECT_TRUE(handedOut.empty());  // none there

  const std::string older = Write("older.SAV", 10);
  fs::create_directory(folder.Path() / "Auto");
  const std::string newest = Write(fs::path("Auto") / "Autosave.SAV", 20);
  const std::string notSave = Write("notes.txt", 30);
  fs::last_write_time(older, fs::last_write_time(newest) - std::chrono::seconds(60));
  fs::last_write_time(notSave, fs::last_write_time(newest) + std::chrono::seconds(60));
  answer = Taken::NotYet;
  follower.Start(folder.Path().string());
  EXPECT_EQ(handedOut, (std::vector<HandedOut>{{newest, 20, false}}));
  ASSERT_TRUE(timer.Running());
  EXPECT_EQ(timer.Delay(), 1000);
  answer = Taken::Yes;
  timer.Fire();
  EXPECT_EQ(Paths(), (std::vector<std::string>{newest, newest}));
  SettleAfterChange();
  EXPECT_EQ(handedOut.size(), 2u);  // the older one is not
  EXPECT_FALSE(timer.Running());
}

// Each save settles on its own time: changes to other files, saves or not,
// neither hasten nor put it off.
TEST_F(SavesFolderFollowerTest, EachSaveSettlesOnItsOwnTime) {
  follower.Start(folder.Path().string());
  const std::string first = Write("first.SAV", 10);
  notifier.Changed();
  timer.Advance(600);
  Write("notes.txt", 10);
  const std::string second = Write("second.SAV", 10);
  notifier.Changed();
  timer.Advance(399);
  EXPECT_TRUE(handedOut.empty());
  timer.Advance(1);  // a second after the first was written
  EXPECT_EQ(Paths(), std::vector<std::string>{first});
  Write("notes.txt", 20);
  notifier.Changed();
  timer.Advance(599);
  EXPECT_EQ(Paths(), std::vector<std::string>{first});
  timer.Advance(1);  // a second after the second was written
  EXPECT_EQ(Paths(), (std::vector<std::string>{first, second}));
  EXPECT_FALSE(timer.Running());
}

// A notice that changes nothing of a save waited on leaves it as it was:
// one not readable yet keeps its count of tries, one cut short its time
// since it last changed.
TEST_F(SavesFolderFollowerTest, ANoticeThatChangesNothingLeavesASaveWaitedOnAsItWas) {
  follower.Start(folder.Path().string());
  for (const Taken waitedOn : {Taken::NotYet, Taken::Incomplete}) {
    SCOPED_TRACE(waitedOn == Taken::NotYet ? "not yet" : "incomplete");
    handedOut.clear();
    answer = waitedOn;
    const std::string save = Write(waitedOn == Taken::NotYet ? "held.SAV" : "stuck.SAV", 10);
    notifier.Changed();
    int seconds = 0;
    while (seconds < 40 && timer.Running()) {
      timer.Advance(1000);
      ++seconds;
      Write("notes.txt", static_cast<std::size_t>(seconds));
      notifier.Changed();
    }
    // 30 tries a second apart; or one, then the last 30 s after it was written.
    EXPECT_EQ(seconds, 30);
    const std::size_t times = waitedOn == Taken::NotYet ? 30 : 2;
    ASSERT_EQ(handedOut.size(), times);
    EXPECT_TRUE(handedOut.back().lastTry);
  }
}

// A save that disappears while it settles, or while it waits to be tried
// again, is dropped: the timer is not started again for it.
TEST_F(SavesFolderFollowerTest, ASaveDeletedWhileItSettlesIsDropped) {
  follower.Start(folder.Path().string());
  const std::string settling = Write("gone.SAV", 20);
  notifier.Changed();
  fs::remove(settling);
  timer.Fire();
  EXPECT_FALSE(timer.Running());

  answer = Taken::NotYet;
  const std::string held = Write("held.SAV", 20);
  SettleAfterChange();
  ASSERT_TRUE(timer.Running());
  fs::remove(held);
  timer.Fire();
  EXPECT_FALSE(timer.Running());
  EXPECT_EQ(Paths(), std::vector<std::string>{held});
}

// A save the receiver cannot read yet (the game still holds it, or it is
// empty) is tried again each settling time, a limited number of times, the
// last of them said to be the last; then it is left until it changes.
TEST_F(SavesFolderFollowerTest, ASaveNotReadableYetIsTriedAgainAFewTimesTheLastOneSaidSo) {
  follower.Start(folder.Path().string());
  answer = Taken::NotYet;
  const std::string save = Write("held.SAV", 20);
  SettleAfterChange();
  ASSERT_TRUE(FireTimes(29));  // 30 tries in all
  EXPECT_FALSE(timer.Running());
  ASSERT_EQ(handedOut.size(), 30u);
  for (std::size_t k = 0; k + 1 < handedOut.size(); ++k) EXPECT_FALSE(handedOut[k].lastTry) << k;
  EXPECT_TRUE(handedOut.back().lastTry);

  answer = Taken::Yes;
  SettleAfterChange();  // unchanged: left alone
  EXPECT_EQ(handedOut.size(), 30u);
  Write("held.SAV", 30);
  SettleAfterChange();
  EXPECT_EQ(handedOut.back(), (HandedOut{save, 30, false}));
}

// A save whose history is cut short is not handed out again while it stays
// the same, until it has stayed so for the patience; one that changes meanwhile
// settles anew and is handed out as any other.
TEST_F(SavesFolderFollowerTest, ASaveCutShortIsWaitedOnUntilItChangesOrStaysTheSameForLong) {
  follower.Start(folder.Path().string());
  answer = Taken::Incomplete;
  const std::string save = Write("turn.SAV", 1000);
  SettleAfterChange();
  ASSERT_EQ(handedOut.size(), 1u);
  // The writer goes on after a pause longer than the settling time.
  ASSERT_TRUE(FireTimes(5));
  EXPECT_EQ(handedOut.size(), 1u);
  answer = Taken::Yes;
  Append(save, 500);
  ASSERT_TRUE(FireTimes(2));  // seen changed, then settled
  EXPECT_EQ(handedOut, (std::vector<HandedOut>{{save, 1000, false}, {save, 1500, false}}));
  EXPECT_FALSE(timer.Running());

  // A save that stays cut short is final once it has stayed the same for
  // the patience, counted from its last change, settling time included.
  answer = Taken::Incomplete;
  const std::string stuck = Write("stuck.SAV", 700);
  SettleAfterChange();
  ASSERT_TRUE(FireTimes(SavesFolderFollower::kPatienceSeconds - 2));
  EXPECT_EQ(handedOut.size(), 3u);
  ASSERT_TRUE(FireTimes(1));
  EXPECT_EQ(handedOut.back(), (HandedOut{stuck, 700, true}));
  EXPECT_EQ(handedOut.size(), 4u);
  EXPECT_FALSE(timer.Running());
}

// Notices and timer events that were already on their way when following
// stopped do nothing: no save is handed out and nothing is watched again.
TEST_F(SavesFolderFollowerTest, NothingHappensAfterStoppingEvenForNoticesOnTheirWay) {
  follower.Start(folder.Path().string());
  Write("late.SAV", 20);
  notifier.Changed();
  ASSERT_TRUE(timer.Running());
  follower.Stop();
  EXPECT_FALSE(follower.Following());
  EXPECT_TRUE(notifier.Watched().empty());
  EXPECT_FALSE(timer.Running());

  notifier.ChangedLate();
  timer.FireLate();
  Write("later.SAV", 30);
  notifier.ChangedLate();
  timer.FireLate();
  EXPECT_TRUE(handedOut.empty());
  EXPECT_TRUE(notifier.Watched().empty());
  EXPECT_FALSE(timer.Running());

  // Nor do those of an earlier run once following starts again (which
  // hands out the newest save there).
  const std::string newest = Write("newest.SAV", 40);
  fs::last_write_time(newest, fs::last_write_time(folder.File("later.SAV")) + std::chrono::seconds(5));
  follower.Start(folder.Path().string());
  timer.FireLate();
  EXPECT_EQ(Paths(), std::vector<std::string>{newest});
}

// Each folder that cannot be read or watched is named once with the reason,
// in a note given again only when it changes.
TEST_F(SavesFolderFollowerTest, FoldersThatCannotBeFollowedAreNamedWithTheReason) {
  const std::string missing = (folder.Path() / "missing").string();
  follower.Start(missing);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].rfind("Cannot follow '" + missing + "': ", 0), 0u) << notes[0];
  EXPECT_EQ(notes[0].find("Cannot follow", 1), std::string::npos) << notes[0];  // named once
  EXPECT_EQ(notes[0].back(), '.');

  notes.clear();
  fs::create_directory(folder.Path() / "Auto");
  const std::string autosave = (folder.Path() / "Auto").string();
  notifier.Refuse(autosave, "the system's limit on watched folders is reached");
  follower.Start(folder.Path().string());
  EXPECT_EQ(notes, std::vector<std::string>{"Cannot follow '" + autosave +
                                            "': the system's limit on watched folders is reached."});
  SettleAfterChange();
  EXPECT_EQ(notes.size(), 1u);  // the same note is not given again
}

#ifndef _WIN32
// A folder inside that cannot be read is named, and its saves are not
// forgotten meanwhile: once it can be read again the note is emptied and
// nothing is handed out that did not change. Permissions do not stop root,
// so the follower runs as another user there.
TEST_F(SavesFolderFollowerTest, AFolderInsideThatCannotBeReadIsNamedUntilItCanAgain) {
  const fs::path inside = folder.Path() / "Auto";
  fs::create_directory(inside);
  const std::string save = Write(fs::path("Auto") / "old.SAV", 10);
  const uid_t nobody = 65534;
  if (getuid() == 0) {
    for (const fs::path& path : {folder.Path(), inside, fs::path(save)}) ASSERT_EQ(chown(path.c_str(), nobody, nobody), 0);
  }
  const std::string answer = InChildProcess([&] {
    if (getuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) return std::string("cannot become another user");
    std::string told;
    SavesFolderFollower child{notifier, timer,
                              [&](const std::string& path, bool, const SavesFolderFollower::Answer& taken) {
                                told += "handed out " + path + "\n";
                                taken(Taken::Yes);
                              },
                              [&](const std::string& note) { told += "note: " + note + "\n"; }};
    child.Start(folder.Path().string());
    fs::permissions(inside, fs::perms::none);
    notifier.Changed();
    timer.Fire();
    fs::permissions(inside, fs::perms::owner_all);
    notifier.Changed();
    timer.Fire();
    return told;
  });
  EXPECT_EQ(answer, "handed out " + save + "\nnote: Cannot follow '" + inside.string() + "': " + std::strerror(EACCES) +
                        ".\nnote: \n");
}

// A folder reached a second time, through a link back to itself, is
// watched once and its saves are handed out once.
TEST_F(SavesFolderFollowerTest, AFolderReachedTwiceIsFollowedOnce) {
  fs::create_directory_symlink(".", folder.Path() / "self");
  follower.Start(folder.Path().string());
  EXPECT_EQ(notifier.Watched(), std::vector<std::string>{folder.Path().string()});
  const std::string save = Write("game.SAV", 10);
  SettleAfterChange();
  EXPECT_EQ(Paths(), std::vector<std::string>{save});
}
#endif

}  // namespace
