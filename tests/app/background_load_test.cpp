// Saves loaded in the background, with the runner held by the test: the
// window answers while a save loads, tells how far a long load has come,
// stops a load on Esc or a new Open, and draws a load that ends exactly as
// a load done at once draws it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chart/player_palette.h"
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
  EXPECT_NE(first, "Loading 'long.SAV': 0 %");
  while (tasks.MessagesWaiting() > 1) tasks.DeliverMessage();
  EXPECT_EQ(Margins().note, "Loading 'long.SAV': 100 %");

  tasks.DeliverMessage();
  EXPECT_EQ(Margins().note, "");
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(SeriesOf(scores), 30000, kRed)
                    .Picture());
}

// A load stopped by Esc or by the next Open draws nothing and says nothing,
// and the choices made for it do not count.
TEST_F(BackgroundLoadTest, EscAndANewOpenStopALoadWhichThenDrawsAndSaysNothing) {
  Start();
  const Image started = view.picture;
  tasks.Hold();
  Open(folder.File("missing.SAV"), kRed);
  window->OnEscapePressed();
  tasks.RunWork();
  tasks.DeliverMessages();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Document().SaveFile, "");
  EXPECT_EQ(Document().SaveColor, clBlack);
  EXPECT_EQ(FirstDifference(view.picture, started), "");

  const std::vector<std::int32_t> second = RisingScores(60, 3000, 400);
  Open(LongSave("first.SAV", RisingScores(100, 1000, 150)), kRed);
  Open(Save("second.SAV", SaveImage(second)), kBlue);
  tasks.RunWork();
  tasks.DeliverMessages();
  EXPECT_TRUE(dialogs.messages.empty());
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

}  // namespace
