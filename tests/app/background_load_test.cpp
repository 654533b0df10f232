// Saves loaded in the background, with the runner held by the test: the
// window answers while a save loads, tells how far a long load has come,
// stops a load on Esc or a new Open, and draws a load that ends exactly as
// a load done at once draws it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/background_load.h"
#include "platform/utf8_path.h"
#include "chart/player_palette.h"
#include "platform/tasks/manual_task_runner.h"
#include "platform/watch/manual_one_shot_timer.h"
#include "tests/support/chart_window_fixture.h"
#include "tests/support/implode_encoder.h"

namespace {

class BackgroundLoadTest : public ChartWindowTest {
 protected:
  // A compressed save of the scores long enough to be read in many blocks:
  // filler that does not compress lies before its history.
  std::string LongSave(const std::string& name, const std::vector<std::int32_t>& scores) {
    std::vector<TurnRecord> records;
    for (const std::int32_t score : scores) records.push_back({{0, score}});
    return Save(name, ImplodeCompress(SaveImageOfRecords(records, Incompressible(200000)), 6));
  }
};

TEST_F(BackgroundLoadTest, TheWindowAnswersWhileASaveLoadsAndDrawsItAsAtOnceWhenItEnds) {
  Start();
  tasks.Hold();
  const std::vector<std::int32_t> scores = RisingScores(100, 1000, 150);
  const std::string save = LongSave("long.SAV", scores);
  Open(save, kRed);
  EXPECT_EQ(tasks.WorkWaiting(), 1u);
  EXPECT_EQ(Document().ScoreSeries(), ReferenceCurve(30000));
  EXPECT_EQ(Document().SaveFile, "");

  Type("20000");
  EXPECT_EQ(view.maxLabel, "20000");
  ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(20000), 20000, clBlack).Picture());

  tasks.RunWork();
  tasks.DeliverMessages();
  EXPECT_EQ(Document().SaveFile, save);
  EXPECT_EQ(Document().SaveColor, kRed);
  EXPECT_TRUE(dialogs.messages.empty());
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(20000), 20000, clBlack)
                    .PaintedOver(SeriesOf(scores), 20000, kRed)
                    .Picture());
}

// The note comes only once the load has taken 300 ms, then follows each new
// percent of the file read; with the load it goes, and the chart is what a
// load without a note would have drawn.
TEST_F(BackgroundLoadTest, TheBandTellsHowFarALoadHasComeOnceItTakesLongerThanAMoment) {
  Start();
  tasks.Hold();
  const std::vector<std::int32_t> scores = RisingScores(100, 1000, 150);
  Open(LongSave("long.SAV", scores), kRed);
  tasks.RunWork();
  ASSERT_GE(tasks.MessagesWaiting(), 4u);

  timer.Advance(299);
  tasks.DeliverMessage();
  EXPECT_EQ(Margins().note, "");
  timer.Advance(1);
  tasks.DeliverMessage();
  const std::string first = Margins().note;
  EXPECT_TRUE(first.starts_with("Loading 'long.SAV': ")) << first;
  EXPECT_TRUE(first.ends_with(" % - Esc stops")) << first;
  EXPECT_NE(first, "Loading 'long.SAV': 0 % - Esc stops");
  while (tasks.MessagesWaiting() > 1) tasks.DeliverMessage();
  EXPECT_EQ(Margins().note, "Loading 'long.SAV': 100 % - Esc stops");

  tasks.DeliverMessage();
  EXPECT_EQ(Margins().note, "");
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(SeriesOf(scores), 30000, kRed)
                    .Picture());
}

// A load stopped by Esc or by the next Open draws nothing, and the choices
// made for it do not count; Esc leaves a word that it stopped, until the
// next load. Stopped before the worker reads
// it, it reads no further than its first block; stopped once the worker has
// read it all, what the worker sent comes to nothing, however late.
TEST_F(BackgroundLoadTest, EscAndANewOpenStopALoadWhichThenDrawsAndSaysNothing) {
  Start();
  const Image started = view.picture;
  tasks.Hold();
  for (const bool escFirst : {true, false}) {
    SCOPED_TRACE(escFirst ? "Esc before the worker reads" : "Esc once the worker has read it all");
    Open(LongSave("long.SAV", RisingScores(100, 1000, 150)), kRed);
    if (escFirst) {
      window->OnEscapePressed();
      tasks.RunWork();
      EXPECT_EQ(tasks.MessagesWaiting(), 1u);  // its end alone
    } else {
      tasks.RunWork();
      window->OnEscapePressed();
    }
    timer.Advance(BackgroundLoad::kMomentMilliseconds);
    tasks.DeliverMessages();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Margins().note, "Stopped loading 'long.SAV'");
    EXPECT_EQ(Document().SaveFile, "");
    EXPECT_EQ(Document().SaveColor, clBlack);
    EXPECT_EQ(FirstDifference(view.picture, started), "");
  }

  const std::vector<std::int32_t> second = RisingScores(60, 3000, 400);
  Open(LongSave("first.SAV", RisingScores(100, 1000, 150)), kRed);
  tasks.RunWork();
  timer.Advance(BackgroundLoad::kMomentMilliseconds);
  tasks.DeliverMessage();
  ASSERT_TRUE(Margins().note.starts_with("Loading 'first.SAV': ")) << Margins().note;
  Open(Save("second.SAV", SaveImage(second)), kBlue);
  EXPECT_EQ(Margins().note, "");  // the progress of the load replaced goes at once
  tasks.RunWork();
  tasks.DeliverMessages();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Margins().note, "");  // neither the stop nor the Open that replaced a load says a word
  EXPECT_EQ(Document().SaveFile, folder.File("second.SAV"));
  EXPECT_TRUE(Margins().legend.empty());
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(SeriesOf(second), 30000, kBlue)
                    .Picture());
}

// Dropped saves load one after the other, each drawn in its colour as it
// comes; Esc stops the one loading and those still waiting.
TEST_F(BackgroundLoadTest, DroppedSavesLoadInTurnAndEscStopsThoseWaiting) {
  Start();
  tasks.Hold();
  const std::vector<std::int32_t> first = RisingScores(100, 1000, 150);
  window->OnFilesDropped({Save("first.SAV", SaveImage(first)), Save("second.SAV", SaveImage({5, 6})),
                          Save("third.SAV", SaveImage({7, 8}))});
  view.RunEventLoop();
  EXPECT_EQ(tasks.WorkWaiting(), 1u);
  tasks.RunWork();
  tasks.DeliverMessages();
  EXPECT_EQ(Document().SaveFile, folder.File("first.SAV"));
  EXPECT_EQ(tasks.WorkWaiting(), 1u);  // the second's turn

  window->OnEscapePressed();
  tasks.RunWork();
  tasks.DeliverMessages();
  EXPECT_EQ(tasks.WorkWaiting(), 0u);
  EXPECT_EQ(Document().SaveFile, folder.File("first.SAV"));
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(SeriesOf(first), 30000, Color{0x33, 0x22, 0x88})  // not the curve's black
                    .Picture());
}

// A second drop replaces the saves of the first still loading or waiting:
// only its own save is drawn.
TEST_F(BackgroundLoadTest, ADropReplacesTheSavesOfAnEarlierDropStillWaiting) {
  Start();
  tasks.Hold();
  window->OnFilesDropped({Save("first.SAV", SaveImage({1, 2})), Save("second.SAV", SaveImage({5, 6}))});
  view.RunEventLoop();
  window->OnFilesDropped({Save("third.SAV", SaveImage({7, 8}))});
  view.RunEventLoop();
  tasks.RunWork();
  tasks.DeliverMessages();
  EXPECT_EQ(Document().SaveFile, folder.File("third.SAV"));
  EXPECT_EQ(tasks.WorkWaiting(), 0u);
}

// A followed save that comes while the saves of a drop load waits its
// turn: every dropped save is drawn, then the followed one, alone, and
// nothing is left loading.
TEST_F(BackgroundLoadTest, AFollowedSaveThatComesDuringADropWaitsItsTurn) {
  const TempDir games;
  Start();
  window->FollowFromCommandLine(Utf8FromPath(games.Path()));
  view.RunEventLoop();
  tasks.Hold();
  std::vector<std::string> dropped;
  for (const char* name : {"a.SAV", "b.SAV", "c.SAV"}) dropped.push_back(Save(name, SaveImage(RisingScores(50, 1000, 100))));
  window->OnFilesDropped(dropped);
  const std::string autosave = Utf8FromPath(games.Path() / "Autosave.SAV");
  WriteBytes(autosave, SaveImage(RisingScores(60, 500, 20)));
  notifier.Changed();
  timer.Fire();
  view.RunEventLoop();
  for (std::size_t k = 0; k < dropped.size(); ++k) {
    tasks.RunWork();
    tasks.DeliverMessages();
    view.RunEventLoop();
    EXPECT_EQ(Document().SaveFile, dropped[k]);
  }
  EXPECT_EQ(Margins().legend.size(), 3u);  // the three drawn over one another
  EXPECT_TRUE(window->Loading());          // the followed save's turn
  tasks.RunWork();
  tasks.DeliverMessages();
  view.RunEventLoop();
  EXPECT_EQ(Document().SaveFile, autosave);
  EXPECT_FALSE(window->Loading());
}

// BackgroundLoad on its own, its runner and clock held by the test: a long
// load, and what came of it.
struct HeldLoad {
  HeldLoad() { tasks.Hold(); }

  void Queue(const std::string& path) {
    loads->Queue(path, [this](const BackgroundLoad::Read& read) { loaded.push_back(read().path); });
  }
  // The worker has done its work; the clock passes the moment after which a
  // load's note shows, then the messages come.
  void DeliverPastTheMoment() {
    clock.Advance(BackgroundLoad::kMomentMilliseconds);
    tasks.DeliverMessages();
  }

  ManualTaskRunner tasks;
  ManualOneShotTimer clock;
  int noteChanges = 0;
  std::vector<std::string> loaded;  // the paths of the loads that came to something
  std::unique_ptr<BackgroundLoad> loads = std::make_unique<BackgroundLoad>(tasks, clock, [this] { ++noteChanges; });
};

// The bytes of files this process has read so far, where the system counts
// them (Linux, in /proc/self/io); else -1.
std::int64_t BytesReadSoFar() {
#ifdef __linux__
  std::ifstream io("/proc/self/io");
  std::string key;
  std::int64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
#endif
  return -1;
}

// The long save's filler, which does not compress: about its size.
constexpr std::int64_t kLongSaveBytes = 200000;

// A compressed save that is read in many blocks.
std::string WriteLongSave(const TempDir& dir) {
  const std::string path = dir.File("long.SAV");
  WriteBytes(path, ImplodeCompress(SaveImageOfRecords({{{0, 100}}}, Incompressible(kLongSaveBytes)), 6));
  return path;
}

// However a load is stopped before the worker reads it (Cancel, the player
// asking for another save, the window closing), the worker reads no further
// than its first block and sends only its end, which comes to nothing.
TEST(BackgroundLoadAlone, ALoadStoppedBeforeItIsReadStopsAtItsFirstBlockAndComesToNothing) {
  const TempDir dir;
  const std::string longSave = WriteLongSave(dir);
  const std::string missing = dir.File("missing.SAV");
  const struct {
    const char* stoppedBy;
    std::function<void(HeldLoad&)> stop;
    std::size_t sent;  // the messages the work sends
    std::vector<std::string> loaded;
  } cases[] = {
      {"Cancel", [](HeldLoad& held) { held.loads->Cancel(); }, 1, {}},
      {"another save asked for",
       [&](HeldLoad& held) {
         held.loads->Cancel();
         held.Queue(missing);
       },
       2,
       {missing}},
      {"the window closing", [](HeldLoad& held) { held.loads.reset(); }, 1, {}},
  };
  for (const auto& c : cases) {
    HeldLoad held;
    held.Queue(longSave);
    c.stop(held);
    const std::int64_t readBefore = BytesReadSoFar();
    held.tasks.RunWork();
    if (readBefore >= 0) {
      EXPECT_LT(BytesReadSoFar() - readBefore, kLongSaveBytes / 4) << c.stoppedBy;
    }
    ASSERT_EQ(held.tasks.MessagesWaiting(), c.sent) << c.stoppedBy;
    held.DeliverPastTheMoment();
    EXPECT_EQ(held.loaded, c.loaded) << c.stoppedBy;
    EXPECT_EQ(held.noteChanges, 0) << c.stoppedBy;
  }
}

// A load cancelled once the worker has read it all: how far it came, sent
// meanwhile, shows no note once the moment has passed, and its end nothing.
// Not cancelled, the same load shows its note.
TEST(BackgroundLoadAlone, ALoadCancelledWithItsProgressUnderWayShowsNoNote) {
  const TempDir dir;
  const std::string longSave = WriteLongSave(dir);
  for (const bool cancelled : {true, false}) {
    HeldLoad held;
    held.Queue(longSave);
    held.tasks.RunWork();
    ASSERT_GE(held.tasks.MessagesWaiting(), 4u);
    if (cancelled) held.loads->Cancel();
    held.DeliverPastTheMoment();
    EXPECT_EQ(held.noteChanges > 0, !cancelled) << cancelled;
    EXPECT_EQ(held.loaded, cancelled ? std::vector<std::string>{} : std::vector<std::string>{longSave}) << cancelled;
    EXPECT_EQ(held.loads->Note(), "") << cancelled;
  }
}

// A load cancelled while its note shows takes the note with it, and what
// it sent before that changes nothing.
TEST(BackgroundLoadAlone, ALoadCancelledWhileItsNoteShowsTakesTheNoteAway) {
  const TempDir dir;
  HeldLoad held;
  held.Queue(WriteLongSave(dir));
  held.tasks.RunWork();
  held.clock.Advance(BackgroundLoad::kMomentMilliseconds);
  held.tasks.DeliverMessage();
  ASSERT_NE(held.loads->Note(), "");
  held.loads->Cancel();
  EXPECT_EQ(held.loads->Note(), "");
  held.tasks.DeliverMessages();
  EXPECT_EQ(held.loads->Note(), "");
  EXPECT_TRUE(held.loaded.empty());
}

// Loads asked for one after the other wait their turn: each starts once
// the one before it has ended, and each comes to what it read.
TEST(BackgroundLoadAlone, LoadsAskedForOneAfterTheOtherEachComeInTurn) {
  const TempDir dir;
  const std::string longSave = WriteLongSave(dir);
  const std::string missing = dir.File("missing.SAV");
  HeldLoad held;
  held.Queue(longSave);
  held.Queue(missing);
  EXPECT_EQ(held.tasks.WorkWaiting(), 1u);  // the second waits
  EXPECT_TRUE(held.loads->Busy());
  held.tasks.RunWork();
  held.DeliverPastTheMoment();
  EXPECT_EQ(held.tasks.WorkWaiting(), 1u);  // the second's turn
  held.tasks.RunWork();
  held.tasks.DeliverMessages();
  EXPECT_EQ(held.loaded, (std::vector<std::string>{longSave, missing}));
  EXPECT_FALSE(held.loads->Busy());
}

}  // namespace
