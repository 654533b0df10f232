// The window's behaviour through a test front end: the events a toolkit
// would report, and what the window then shows, to the pixel. Runs wherever
// the core builds, Windows included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/chart_window.h"
#include "chart/player_palette.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/exception.h"
#include "platform/registry/memory_registry.h"
#include "tests/expected_picture.h"
#include "tests/failing_dialogs.h"
#include "tests/implode_encoder.h"
#include "tests/save_images.h"
#include "tests/test_files.h"
#include "tests/test_form_view.h"

namespace {

constexpr Color kRed{200, 0, 0};
constexpr Color kBlue{0, 0, 200};

// The rows of the plot area's inside that are black across most of its width: the grid.
std::vector<int> GridRows(const Image& picture) {
  std::vector<int> rows;
  for (int y = 42; y < picture.Height() - 42; ++y) {
    int black = 0;
    for (int x = 42; x < picture.Width() - 42; ++x) black += picture.PixelAt(x, y) == clBlack;
    if (black > (picture.Width() - 84) * 9 / 10) rows.push_back(y);
  }
  return rows;
}

// Black pixels inside the plot area that lie on no grid row: the curve's.
int BlackOffTheGrid(const Image& picture) {
  const std::vector<int> grid = GridRows(picture);
  int black = 0;
  for (int y = 42; y < picture.Height() - 42; ++y) {
    if (std::find(grid.begin(), grid.end(), y) != grid.end()) continue;
    for (int x = 42; x < picture.Width() - 42; ++x) black += picture.PixelAt(x, y) == clBlack;
  }
  return black;
}

// Rows 497, 497 - step, ... down to `top`.
std::vector<int> RowsUpFrom497(int step, int top) {
  std::vector<int> rows;
  for (int y = 497; y >= top; y -= step) rows.insert(rows.begin(), y);
  return rows;
}

// Every pixel of the colour in the picture.
std::set<std::pair<int, int>> PixelsOf(const Image& picture, Color color) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.PixelAt(x, y) == color) pixels.insert({x, y});
    }
  }
  return pixels;
}

// A registry whose keys fail, when read, with a platform exception that is
// not a registry one: the lookup lets it pass.
class FailingRegistry final : public RegistryStore {
 public:
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot, const std::string&) override {
    return std::make_unique<FailingKey>();
  }
  std::optional<std::string> LocalPath(const std::string& path) const override { return path; }

 private:
  struct FailingKey final : RegistryKey {
    RegistryValueQuery QueryValue(const std::string&) const override {
      throw Exception("The registry is out of order");
    }
  };
};

class ChartWindowTest : public testing::Test {
 protected:
  TestFormView view;
  ScriptedDialogs dialogs;
  MemoryRegistry registry;
  TempDir folder;
  std::unique_ptr<ChartWindow> window;

  // Starts the window as a front end does: creates it, opens the file it was
  // given if any, sizes and shows it, gives the memo the focus and lets the
  // event loop run.
  void Start(const std::optional<std::string>& file = std::nullopt, RegistryStore* store = nullptr) {
    window = std::make_unique<ChartWindow>(view, dialogs, store ? *store : registry);
    window->FormCreate();
    if (file) window->OpenFromCommandLine(*file);
    window->OnResized();
    window->OnShown();
    window->OnFocusMoved(FocusTarget::Memo);
    view.RunEventLoop();
  }

  void Type(const std::string& text) {
    view.memo = text;
    window->OnMemoChanged();
    view.RunEventLoop();
  }

  void Open(const std::optional<std::string>& file, const std::optional<Color>& colour) {
    dialogs.fileAnswers.push_back(file);
    dialogs.colorAnswers.push_back(colour);
    window->OnOpenClicked();
    view.RunEventLoop();
  }

  void FocusOn(FocusTarget target) {
    window->OnFocusMoved(target);
    view.RunEventLoop();
  }

  std::string Save(const std::string& name, const Bytes& bytes) {
    const std::string path = folder.File(name);
    WriteBytes(path, bytes);
    return path;
  }

  void ExpectPicture(const Image& expected) { EXPECT_EQ(FirstDifference(view.picture, expected), ""); }
};

TEST_F(ChartWindowTest, StartsWithTheReferenceCurveAndTheMemoSelected) {
  Start();
  EXPECT_EQ(view.memo, "30000");
  EXPECT_TRUE(view.memoSelected);
  EXPECT_EQ(view.maxLabel, "30000");
  EXPECT_EQ(window->Chart.MaxScore, 30000);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errors.empty());

  // Grid rows 15 pixels apart from the zero line up to 47; the curve leaves
  // the origin along row 496; the frame's shadow on the top and left, its
  // highlight on the bottom and right.
  const Image& shown = view.picture;
  EXPECT_EQ(GridRows(shown), RowsUpFrom497(15, 47));
  EXPECT_EQ(shown.PixelAt(42, 496), clBlack);
  EXPECT_EQ(shown.PixelAt(43, 496), clBlack);
  EXPECT_EQ(shown.PixelAt(100, 60), clWindow);
  for (const auto& [x, y] : {std::pair{41, 41}, {41, 300}, {300, 41}, {41, 498}}) {
    EXPECT_EQ(shown.PixelAt(x, y), clBtnShadow) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{498, 41}, {498, 300}, {300, 498}, {498, 498}}) {
    EXPECT_EQ(shown.PixelAt(x, y), clBtnHighlight) << x << "," << y;
  }
  ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, clBlack).Picture());
}

TEST_F(ChartWindowTest, TypingAScaleRelabelsTheAxisAndRedrawsTheGrid) {
  Start();
  const struct {
    std::string text;
    std::int32_t maxScore;
    std::vector<int> gridRows;
    bool curveOffTheGrid;
  } cases[] = {
      {"2000", 2000, {269, 497}, true},  // and 41, under the frame
      {"-5", -5, {497}, false},
      {"-2000", -2000, {}, false},
      {"", 0, {497}, false},
      {"12abc", 12, {497}, false},  // the curve's first 19 slots are 0 and slot 20 ends it
      {"\r\n700", 700, {497}, true},
      {"500\r\n9", 500, {497}, true},
  };
  for (const auto& c : cases) {
    Type(c.text);
    EXPECT_EQ(window->Chart.MaxScore, c.maxScore) << c.text;
    EXPECT_EQ(view.maxLabel, std::to_string(c.maxScore)) << c.text;
    EXPECT_EQ(GridRows(view.picture), c.gridRows) << c.text;
    EXPECT_EQ(BlackOffTheGrid(view.picture) > 0, c.curveOffTheGrid) << c.text;
  }
}

TEST_F(ChartWindowTest, OpenDrawsEachSaveOverTheChartUntilARepaint) {
  Start();
  const std::vector<std::int32_t> first = RisingScores(100, 1000, 150);
  const std::vector<std::int32_t> second = RisingScores(60, 3000, 400);
  Open(Save("first.SAV", SaveImage(first)), kRed);
  Open(Save("second.SAV", ImplodeCompress(SaveImage(second), 6)), kBlue);
  EXPECT_EQ(dialogs.colorQuestions, (std::vector<Color>{clBlack, kRed}));
  EXPECT_EQ(dialogs.fileQuestions.at(0).filter, "Civ III Save (.SAV)|*.SAV");
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(SeriesOf(first), 30000, kRed)
                    .PaintedOver(SeriesOf(second), 30000, kBlue)
                    .Picture());

  // A new size repaints in full: the second save alone.
  view.Resize(800, 600);
  window->OnResized();
  view.RunEventLoop();
  EXPECT_EQ(window->Chart.GraphWidth, 718);
  EXPECT_EQ(window->Chart.GraphHeight, 516);
  ExpectPicture(ExpectedPicture(800, 600).Repainted(SeriesOf(second), 30000, kBlue).Picture());
}

// On a screen of two pixels a unit, the window keeps its geometry in units
// and draws at the screen's resolution.
TEST_F(ChartWindowTest, AScreenOfTwoPixelsAUnitGetsAPictureAtItsResolution) {
  Start();
  view.Resize(540, 540, 2);
  window->OnResized();
  view.RunEventLoop();
  EXPECT_EQ(view.picture.Width(), 1080);
  EXPECT_EQ(window->Chart.GraphHeight, 456);
  EXPECT_EQ(view.picture.PixelAt(2 * 300, 2 * 497), clBlack);
  EXPECT_EQ(view.picture.PixelAt(2 * 300, 2 * 497 + 1), clBlack);
  EXPECT_EQ(view.picture.PixelAt(2 * 41 + 1, 2 * 300), clBtnShadow);
}

// Five turns of 3000 and then nothing: the line rises to 3000 and sinks as
// the zero turns up to 19 enter the average; it ends at turn 19.
TEST_F(ChartWindowTest, AShortGameIsDrawnThroughItsRunningAverage) {
  Start();
  Open(Save("short.SAV", SaveImage({0, 3000, 3000, 3000, 3000, 3000})), kRed);
  const std::set<std::pair<int, int>> red = PixelsOf(view.picture, kRed);
  const std::pair<int, int> points[] = {{41, 451}, {42, 451}, {43, 451}, {44, 451}, {45, 451},
                                        {46, 459}, {46, 464}, {47, 468}, {48, 471}, {49, 474},
                                        {50, 476}, {51, 478}, {52, 479}, {52, 480}, {53, 481},
                                        {54, 482}, {55, 483}, {56, 484}};
  for (const auto& point : points) EXPECT_TRUE(red.contains(point)) << point.first << "," << point.second;
  EXPECT_TRUE(red.contains({41, 497}));  // the origin
  for (const auto& [x, y] : red) EXPECT_LE(x, 56) << "past turn 19 at " << x << "," << y;
}

TEST_F(ChartWindowTest, CancelKeepsTheFileAndTheColourChosenBefore) {
  Start();
  const std::vector<std::int32_t> scores = RisingScores(80, 2000, 300);
  const std::string save = Save("game.SAV", SaveImage(scores));
  Open(save, kRed);
  Open(std::nullopt, kBlue);         // the same save again, in blue
  Open(std::nullopt, std::nullopt);  // and again, still in blue
  ASSERT_EQ(dialogs.fileQuestions.size(), 3u);
  EXPECT_EQ(dialogs.fileQuestions[1].fileName, save);
  EXPECT_EQ(window->ColorDialog.Color, kBlue);
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(SeriesOf(scores), 30000, kRed)
                    .PaintedOver(SeriesOf(scores), 30000, kBlue)
                    .Picture());
}

TEST_F(ChartWindowTest, CancellingBeforeAnyFileWasChosenOnlyPaintsAgain) {
  Start();
  Open(std::nullopt, std::nullopt);
  EXPECT_TRUE(dialogs.messages.empty());
  // The command still paints, directly, over the frame.
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(ReferenceCurve(30000), 30000, clBlack)
                    .Picture());
}

TEST_F(ChartWindowTest, AFileThatCannotBeReadIsNamedAndAFileThatIsNoSaveIsNot) {
  Start();
  const std::string missing = folder.File("missing.SAV");
  Open(missing, kRed);
  Open(Save("empty.SAV", {}), kRed);
  Open(Save("notes.SAV", {'h', 'e', 'l', 'l', 'o'}), kRed);
  ASSERT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(dialogs.messages[0], "Cannot open '" + missing + "'.");

  // Decompressed, this one is readable but is not a save: no message.
  const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  Open(Save("packed-notes.SAV", ImplodeCompress(text, 4)), kRed);
  EXPECT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(window->Chart.ScoreSeries, ReferenceCurve(30000));
}

TEST_F(ChartWindowTest, ASaveGivenAtStartIsOpenedOverTheFirstPictureAndOfferedNext) {
  const std::vector<std::int32_t> scores = RisingScores(120, 500, 200);
  const std::string save = Save("start.SAV", ImplodeCompress(SaveImage(scores), 6));
  Start(save);
  EXPECT_TRUE(dialogs.fileQuestions.empty());
  EXPECT_TRUE(dialogs.colorQuestions.empty());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(window->Chart.ScoreSeries, SeriesOf(scores));
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(SeriesOf(scores), 30000, clBlack)
                    .Picture());

  Open(std::nullopt, kRed);  // cancelled: the same save again, in red
  EXPECT_EQ(dialogs.fileQuestions.at(0).fileName, save);

  const std::string missing = folder.File("missing.SAV");
  window->OpenFromCommandLine(missing);
  view.RunEventLoop();
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Cannot open '" + missing + "'."}));
}

TEST_F(ChartWindowTest, LeavingTheMemoForClearRedrawsTheReferenceCurveAndComingBackSelects) {
  Start();
  Open(Save("game.SAV", SaveImage(RisingScores(50, 500, 90))), kRed);
  view.memoSelected = false;

  FocusOn(FocusTarget::Clear);
  EXPECT_EQ(window->Chart.ScoreSeries[10], ReferenceCurve(30000)[10]);
  ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, kRed).Picture());

  FocusOn(FocusTarget::Other);  // the window loses the focus: nothing runs
  EXPECT_FALSE(view.memoSelected);
  FocusOn(FocusTarget::Memo);
  EXPECT_TRUE(view.memoSelected);

  Open(Save("game.SAV", SaveImage(RisingScores(50, 500, 90))), kBlue);
  window->OnClearClicked();
  view.RunEventLoop();
  ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, kBlue).Picture());
}

TEST_F(ChartWindowTest, AScaleOfZeroKeepsALoadedSaveButDrawsNoLine) {
  Start();
  const std::vector<std::int32_t> scores = RisingScores(40, 100, 10);
  Open(Save("game.SAV", SaveImage(scores)), kRed);
  Type("0");
  EXPECT_EQ(window->Chart.ScoreSeries, SeriesOf(scores));
  EXPECT_TRUE(PixelsOf(view.picture, kRed).empty());
  EXPECT_EQ(GridRows(view.picture), std::vector<int>{497});
}

TEST_F(ChartWindowTest, TheLookupPointsTheOpenDialogAtTheSaves) {
  registry.SetValue(RegistryRoot::LocalMachine, "SOFTWARE\\Infogrames\\Civ3PTW", "Install_Path",
                    TextValue("C:\\Games\\Civ3"));
  Start();
  Open(std::nullopt, std::nullopt);
  EXPECT_EQ(dialogs.fileQuestions.at(0).initialDir, "C:\\Games\\Civ3\\Saves");
}

// The creation code stops at the exception, which passes to the caller (the
// application object shows it); the window stays without scale or curve.
TEST_F(ChartWindowTest, AnExceptionInFormCreateStopsItThere) {
  FailingRegistry failing;
  window = std::make_unique<ChartWindow>(view, dialogs, failing);
  EXPECT_THROW(window->FormCreate(), Exception);
  window->OnShown();
  view.RunEventLoop();
  EXPECT_EQ(window->Chart.MaxScore, 0);
  EXPECT_EQ(view.memo, "");
  EXPECT_EQ(view.maxLabel, "");
  EXPECT_EQ(GridRows(view.picture), std::vector<int>{497});
}

TEST_F(ChartWindowTest, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  FailingDialogs failing;
  window = std::make_unique<ChartWindow>(view, failing, registry);
  window->FormCreate();
  window->OnOpenClicked();
  EXPECT_EQ(failing.errors, (std::vector<std::string>{"Tallyscope: The dialog broke."}));
  view.memo = "2000";
  window->OnMemoChanged();
  EXPECT_EQ(window->Chart.MaxScore, 2000);
}

// Three players in 60 turns: player 1 in entry 0 with 100 points a turn,
// player 2 gone after two turns, player 3 in from turn 10 with 20000.
std::vector<TurnRecord> ThreePlayers() {
  std::vector<TurnRecord> records;
  for (int turn = 0; turn < 60; ++turn) {
    TurnRecord record{{1, 100 * turn}};
    if (turn < 2) record.push_back({2, 5000});
    if (turn >= 10) record.push_back({3, 20000});
    records.push_back(record);
  }
  return records;
}

SeriesSlots PlayerSlots(const std::vector<TurnRecord>& records, std::uint8_t player) {
  SeriesSlots slots{};
  for (std::size_t i = 0; i < records.size(); ++i) {
    for (const TurnEntry& entry : records[i]) {
      if (entry.player == player) slots[i] = entry.score;
    }
  }
  return slots;
}

TEST_F(ChartWindowTest, AllPlayersDrawsEveryPlayerInTheirColoursWithALegend) {
  Start();
  const std::vector<TurnRecord> records = ThreePlayers();
  Open(Save("three.SAV", SaveImageOfRecords(records)), kRed);
  EXPECT_TRUE(view.band.legend.empty());  // the view is off: as before

  window->OnAllPlayersClicked();
  view.RunEventLoop();
  EXPECT_TRUE(view.allPlayersChecked);
  // Player 1 is in entry 0: the chosen colour; the others the palette's second and third.
  const Color second = PlayerLineColor(1), third = PlayerLineColor(2);
  EXPECT_EQ(view.band.legend,
            (std::vector<LegendEntry>{{kRed, "Player 1"}, {second, "Player 2"}, {third, "Player 3"}}));
  // Each line over the same grid, then the frame.
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(PlayerSlots(records, 1), 30000, kRed)
                    .Line(PlayerSlots(records, 2), second)
                    .Line(PlayerSlots(records, 3), third)
                    .Framed()
                    .Picture());
  EXPECT_FALSE(PixelsOf(view.picture, third).empty());

  // Clear brings back the reference curve: no save, no legend.
  window->OnClearClicked();
  view.RunEventLoop();
  EXPECT_TRUE(view.band.legend.empty());
  ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, kRed).Picture());

  window->OnAllPlayersClicked();
  view.RunEventLoop();
  EXPECT_FALSE(view.allPlayersChecked);
}

// Fit scales to the highest running average of the lines drawn: player 1's
// reaches 100 x 30 = 3000 at turn 59, player 3's 50 x 20000 / 59 = 16949.
TEST_F(ChartWindowTest, FitToSaveScalesToTheLinesDrawnAndKeepsTheSave) {
  Start();
  window->OnFitToSaveClicked();  // no save yet: nothing happens
  view.RunEventLoop();
  EXPECT_EQ(window->Chart.MaxScore, 30000);

  const std::vector<TurnRecord> records = ThreePlayers();
  Open(Save("three.SAV", SaveImageOfRecords(records)), kRed);
  window->OnFitToSaveClicked();
  view.RunEventLoop();
  EXPECT_EQ(window->Chart.MaxScore, 3000);
  EXPECT_EQ(view.memo, "3000");
  EXPECT_EQ(view.maxLabel, "3000");
  EXPECT_EQ(window->Chart.ScoreSeries, PlayerSlots(records, 1));  // not the reference curve
  ExpectPicture(ExpectedPicture(540, 540).Repainted(PlayerSlots(records, 1), 3000, kRed).Picture());

  window->OnAllPlayersClicked();
  window->OnFitToSaveClicked();
  view.RunEventLoop();
  EXPECT_EQ(window->Chart.MaxScore, 17000);
}

TEST_F(ChartWindowTest, ExitClosesTheWindow) {
  Start();
  window->OnExitClicked();
  EXPECT_TRUE(view.closed);
}

}  // namespace
