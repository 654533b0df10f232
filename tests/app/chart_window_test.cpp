// The window's behaviour through a test front end: the events a toolkit
// would report, and what the window then shows, to the pixel. Runs wherever
// the core builds, Windows included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "chart/chart_export.h"
#include "chart/measure.h"
#include "app/remembered_views.h"
#include "tests/support/remembered.h"
#include "chart/player_palette.h"
#include "platform/exception.h"
#include "tests/support/chart_window_fixture.h"
#include "tests/support/failing_platform.h"
#include "tests/support/implode_encoder.h"
#include "tests/support/png_file.h"

namespace {

// The rows of the plot area's inside that are black across most of its width: the grid.
std::vector<int> GridRows(const Image& picture, Color color = clBlack) {
  std::vector<int> rows;
  for (int y = 42; y < picture.Height() - 42; ++y) {
    int black = 0;
    for (int x = 42; x < picture.Width() - 42; ++x) black += picture.PixelAt(x, y) == color;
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

TEST_F(ChartWindowTest, StartsWithTheReferenceCurveAndTheMemoSelected) {
  Start();
  EXPECT_EQ(view.memo, "30000");
  EXPECT_TRUE(view.memoSelected);
  EXPECT_EQ(view.maxLabel, "30000");
  EXPECT_EQ(Document().View().maxScore, 30000);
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
    EXPECT_EQ(Document().View().maxScore, c.maxScore) << c.text;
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
  // A resize event that leaves the size as it was (a first showing sends one) keeps them all.
  const Image overlaid = view.picture;
  window->OnResized();
  view.RunEventLoop();
  EXPECT_EQ(FirstDifference(view.picture, overlaid), "");

  // A new size repaints in full: the second save alone.
  view.Resize(800, 600);
  window->OnResized();
  view.RunEventLoop();
  EXPECT_EQ(LayoutShown().GraphWidth, 718);
  EXPECT_EQ(LayoutShown().GraphHeight, 516);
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
  EXPECT_EQ(LayoutShown().GraphHeight, 456);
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
  EXPECT_EQ(Document().SaveColor, kBlue);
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
  EXPECT_EQ(dialogs.messages[0], "Cannot open '" + missing + "': " + NoSuchFileReason() + ".");

  // Decompressed, this one is readable but is not a save: no message.
  const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  Open(Save("packed-notes.SAV", ImplodeCompress(text, 4)), kRed);
  EXPECT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(Document().ScoreSeries(), ReferenceCurve(30000));
}

// Cut short, a compressed save still gives the turns before the cut: they
// are drawn as a whole save would be, and then the file is said to be damaged.
TEST_F(ChartWindowTest, ADamagedSaveIsDrawnAsFarAsItGoesAndSaidToBeDamaged) {
  Start();
  const std::vector<std::int32_t> scores = RisingScores(300, 500, 40);
  Bytes packed = ImplodeCompress(SaveImage(scores), 6);
  packed.resize(packed.size() * 6 / 10);
  const std::string cut = Save("cut.SAV", packed);
  Open(cut, kRed);
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"'" + cut + "' is damaged: only part of its history could be read."}));
  const SeriesSlots drawn = Document().ScoreSeries();
  EXPECT_GT(drawn[50], 0);
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(drawn, 30000, kRed)
                    .Picture());

  // A folder is no save either, and says what it is.
  Open(folder.Path().string(), kRed);
  EXPECT_EQ(dialogs.messages.back(), "'" + folder.Path().string() + "' is a folder.");
}

TEST_F(ChartWindowTest, ASaveGivenAtStartIsOpenedOverTheFirstPictureAndOfferedNext) {
  const std::vector<std::int32_t> scores = RisingScores(120, 500, 200);
  const std::string save = Save("start.SAV", ImplodeCompress(SaveImage(scores), 6));
  Start(save);
  EXPECT_TRUE(dialogs.fileQuestions.empty());
  EXPECT_TRUE(dialogs.colorQuestions.empty());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Document().ScoreSeries(), SeriesOf(scores));
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(SeriesOf(scores), 30000, clBlack)
                    .Picture());

  Open(std::nullopt, kRed);  // cancelled: the same save again, in red
  EXPECT_EQ(dialogs.fileQuestions.at(0).fileName, save);

  const std::string missing = folder.File("missing.SAV");
  window->OpenFromCommandLine(missing);
  view.RunEventLoop();
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Cannot open '" + missing + "': " + NoSuchFileReason() + "."}));
  EXPECT_EQ(Document().ScoreSeries(), SeriesOf(scores));
}

TEST_F(ChartWindowTest, LeavingTheMemoForClearRedrawsTheReferenceCurveAndComingBackSelects) {
  Start();
  Open(Save("game.SAV", SaveImage(RisingScores(50, 500, 90))), kRed);
  view.memoSelected = false;

  FocusOn(FocusTarget::Clear);
  EXPECT_EQ(Document().ScoreSeries()[10], ReferenceCurve(30000)[10]);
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
  EXPECT_EQ(Document().ScoreSeries(), SeriesOf(scores));
  EXPECT_TRUE(PixelsOf(view.picture, kRed).empty());
  EXPECT_EQ(GridRows(view.picture), std::vector<int>{497});
  ExpectPicture(ExpectedPicture(540, 540).Repainted(SeriesOf(scores), 0, kRed).Picture());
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
  window = std::make_unique<ChartWindow>(view, PlatformParts{dialogs, failing, notifier, timer, tasks, clipboard, settings});
  EXPECT_THROW(window->FormCreate(), Exception);
  window->OnShown();
  view.RunEventLoop();
  EXPECT_EQ(Document().View().maxScore, 0);
  EXPECT_EQ(view.memo, "");
  EXPECT_EQ(view.maxLabel, "");
  EXPECT_EQ(GridRows(view.picture), std::vector<int>{497});
}

TEST_F(ChartWindowTest, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  FailingDialogs failing;
  window = std::make_unique<ChartWindow>(view, PlatformParts{failing, registry, notifier, timer, tasks, clipboard, settings});
  window->FormCreate();
  window->OnOpenClicked();
  EXPECT_EQ(failing.errors, (std::vector<std::string>{"Tallyscope: The dialog broke."}));
  view.memo = "2000";
  window->OnMemoChanged();
  EXPECT_EQ(Document().View().maxScore, 2000);
}

TEST_F(ChartWindowTest, AllPlayersDrawsEveryPlayerInTheirColoursWithALegend) {
  Start();
  const std::vector<TurnRecord> records = ThreePlayers();
  // Players 1 and 2 play the English and the Celts; player 3's slot names no civilisation.
  Open(Save("three.SAV", SaveImageOfRecords(records, LeaderSections({0, 16, 21, -1}))), kRed);
  EXPECT_TRUE(Margins().legend.empty());  // the view is off: as before

  window->OnMenuCommand(Command::AllPlayers);
  view.RunEventLoop();
  EXPECT_TRUE(view.allPlayersChecked);
  // Player 1 is in entry 0: the chosen colour; the others their
  // civilisations' colours, as every view draws them (purple and rose).
  const Color second{0xAA, 0x44, 0x99}, third{0xCC, 0x66, 0x77};
  EXPECT_EQ(Margins().legend, (std::vector<LegendEntry>{
                                  {kRed, "English"}, {second, "Celts (last record at turn 1)"}, {third, "Player 3"}}));
  // Each line over the same grid, then the frame.
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(PlayerSlots(1), 30000, kRed)
                    .Line(PlayerSlots(2), second)
                    .Line(PlayerSlots(3), third)
                    .Framed()
                    .Picture());
  EXPECT_FALSE(PixelsOf(view.picture, third).empty());
  // The chart saved as SVG titles each line with the legend's name.
  dialogs.saveAnswers.push_back(folder.File("players.svg"));
  window->OnMenuCommand(Command::SaveChartAs);
  const Bytes svg = ReadBytes(folder.File("players.svg"));
  const std::string text(svg.begin(), svg.end());
  std::vector<std::string> titles;
  for (std::size_t at = text.find("<title>"); at != std::string::npos; at = text.find("<title>", at + 1)) {
    titles.push_back(text.substr(at + 7, text.find("</title>", at) - at - 7));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"English", "Celts", "Player 3"}));

  // Clear brings back the reference curve: no save, no legend.
  window->OnClearClicked();
  view.RunEventLoop();
  EXPECT_TRUE(Margins().legend.empty());
  ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, kRed).Picture());

  window->OnMenuCommand(Command::AllPlayers);
  view.RunEventLoop();
  EXPECT_FALSE(view.allPlayersChecked);
}

std::vector<std::string> Texts(const std::vector<AxisLabel>& labels) {
  std::vector<std::string> texts;
  for (const AxisLabel& label : labels) texts.push_back(label.text);
  return texts;
}

// Player 1's line (the save's score series) peaks at 100 x 30 = 3000 on
// turn 59, its last; player 3's at 50 x 20000 / 59 = 16949.
TEST_F(ChartWindowTest, FitToGameFitsEverySaveDrawnWhileItIsOn) {
  Start();
  const Image start = view.picture;
  window->OnMenuCommand(Command::FitToGame);  // no save yet: only the check mark
  view.RunEventLoop();
  EXPECT_TRUE(view.fitChecked);
  EXPECT_EQ(view.memo, "30000");
  EXPECT_TRUE(Margins().scores.empty());
  EXPECT_EQ(FirstDifference(view.picture, start), "");

  Open(Save("three.SAV", SaveImageOfRecords(ThreePlayers())), kRed);
  EXPECT_EQ(Document().View().maxScore, 30000);  // what was typed stays
  EXPECT_EQ(view.memo, "3500");
  EXPECT_EQ(view.maxLabel, "3500");
  EXPECT_EQ(Texts(Margins().scores),
            (std::vector<std::string>{"0", "500", "1,000", "1,500", "2,000", "2,500", "3,000", "3,500"}));
  EXPECT_EQ(Texts(Margins().turns), (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60"}));
  // A light grid line at every score label but the zero line's (the frame's
  // shadow takes the top one); the line, two units wide, ends at turn 59 of
  // 60, at 3000 of 3500: below the top, off the frame.
  std::vector<int> labelRows;
  for (const AxisLabel& label : Margins().scores) {
    if (label.at > 41) labelRows.push_back(label.at);
  }
  std::sort(labelRows.begin(), labelRows.end());
  EXPECT_EQ(GridRows(view.picture, kLightGrid), labelRows);
  EXPECT_EQ(Margins().scores.back().at, 41);
  const std::set<std::pair<int, int>> red = PixelsOf(view.picture, kRed);
  const int lastY = 497 - 456 * 3000 / 3500;
  EXPECT_TRUE(red.count({41 + 59 * 458 / 60 - 1, lastY}) || red.count({41 + 59 * 458 / 60, lastY}));
  EXPECT_GT(std::min_element(red.begin(), red.end(), [](auto a, auto b) { return a.second < b.second; })->second, 42);
  // Its end pixel left out, then one unit more for its width.
  EXPECT_EQ(std::max_element(red.begin(), red.end())->first, 41 + 59 * 458 / 60);
  EXPECT_EQ(Margins().turns.back().at, 499);

  // All players fitted together; a save dropped is fitted together with
  // the one drawn before it, both named in the legend.
  window->OnMenuCommand(Command::AllPlayers);
  view.RunEventLoop();
  EXPECT_EQ(view.memo, "18000");
  EXPECT_EQ(Margins().scores.back().text, "18,000");
  window->OnMenuCommand(Command::AllPlayers);
  window->OnFilesDropped({Save("short.SAV", SaveImage(RisingScores(30, 10, 5)))});
  view.RunEventLoop();
  EXPECT_EQ(Texts(Margins().turns), (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60"}));
  EXPECT_EQ(view.memo, "3500");
  ASSERT_EQ(Margins().legend.size(), 2u);
  EXPECT_EQ(Margins().legend[1].caption, "short.SAV");

  // Saved as SVG, the labels are text.
  dialogs.saveAnswers.push_back(folder.File("fitted.svg"));
  window->OnMenuCommand(Command::SaveChartAs);
  const Bytes svg = ReadBytes(folder.File("fitted.svg"));
  const std::string text(svg.begin(), svg.end());
  EXPECT_NE(text.find(">30</text>"), std::string::npos);
  EXPECT_NE(text.find(">" + Margins().scores.back().text + "</text>"), std::string::npos);
}

// Typing a maximum, Clear and the command itself turn the view off, and
// then the window does what it does without it, at the maximum typed: the
// fitted top was never the maximum.
TEST_F(ChartWindowTest, FitToGameTurnsOffByTypingByClearAndByItsCommand) {
  const struct {
    std::string how;
    std::function<void()> turnOff;
    SeriesSlots series;
    std::int32_t maxScore;
  } cases[] = {
      {"typing 2000", [this] { Type("2000"); }, ReferenceCurve(2000), 2000},
      {"Clear", [this] { window->OnClearClicked(); }, ReferenceCurve(30000), 30000},
      {"the command", [this] { window->OnMenuCommand(Command::FitToGame); }, PlayerSlots(1), 30000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    settings = MemorySettings{};
    Start();
    window->OnMenuCommand(Command::FitToGame);
    Open(Save("three.SAV", SaveImageOfRecords(ThreePlayers())), kRed);
    ASSERT_EQ(view.memo, "3500");
    c.turnOff();
    view.RunEventLoop();
    EXPECT_FALSE(view.fitChecked);
    EXPECT_TRUE(Margins().scores.empty());
    EXPECT_EQ(view.margins, FormMargins{});
    EXPECT_EQ(view.maxLabel, std::to_string(c.maxScore));
    EXPECT_EQ(view.memo, c.how == "typing 2000" ? "2000" : std::to_string(c.maxScore));
    ExpectPicture(ExpectedPicture(540, 540).Repainted(c.series, c.maxScore, kRed).Picture());
  }
}

// A save of `players` players, numbered from 1, each scoring 100 times
// their number every turn for 40 turns.
Bytes SaveOfPlayers(int players) {
  std::vector<TurnRecord> records(40);
  for (int turn = 0; turn < 40; ++turn) {
    for (int player = 1; player <= players; ++player) {
      records[turn].push_back({static_cast<std::uint8_t>(player), 100 * player});
    }
  }
  return SaveImageOfRecords(records);
}

// However many players and however small the window, the legend wraps and
// the band grows through the shared layout until every entry lies whole
// inside it, and a saved chart carries it.
TEST_F(ChartWindowTest, TheLegendWrapsAndTheBandGrowsSoThatEveryPlayerShowsWhole) {
  const struct {
    int players;
    double ratio;
    bool fitted;
  } cases[] = {{8, 1, false}, {8, 1.5, true}, {32, 1, true}, {32, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players at " + std::to_string(c.ratio) + (c.fitted ? ", fitted" : ""));
    view = TestFormView{};
    settings = MemorySettings{};
    view.Resize(540, 540, c.ratio);
    Start();
    window->OnMenuCommand(Command::AllPlayers);
    if (c.fitted) window->OnMenuCommand(Command::FitToGame);
    Open(Save("many.SAV", SaveOfPlayers(c.players)), kRed);
    ASSERT_EQ(Margins().places.size(), static_cast<std::size_t>(c.players));
    const int bandWidth = 540 - view.margins.left - PlotLayout::kMargin;
    for (std::size_t k = 0; k < Margins().places.size(); ++k) {
      const LegendPlace& place = Margins().places[k];
      EXPECT_EQ(place.name, Margins().legend[k].caption);  // whole, not cut short
      // In the band, in units of the client area.
      EXPECT_GE(place.swatch.left, view.margins.left);
      EXPECT_GE(place.swatch.top, 540 - view.margins.bottom);
      EXPECT_LE(place.nameBox.left + place.nameBox.width, view.margins.left + bandWidth);
      EXPECT_LE(place.nameBox.top + place.nameBox.height, 540);
    }
    if (c.players == 32) {
      EXPECT_GT(view.margins.bottom, PlotLayout::kMargin);
    }
    // The plot area leaves the band its room, and the chart saved as PNG
    // holds the last entry's swatch inside the picture.
    EXPECT_EQ(LayoutShown().BottomMargin, view.margins.bottom);
    dialogs.saveAnswers.push_back(folder.File("legend.png"));
    window->OnMenuCommand(Command::SaveChartAs);
    const std::optional<Image> written = ReadPng(folder.File("legend.png"));
    ASSERT_TRUE(written);
    const ChartScene fileScene = FileScene(window->Shown().figure, 540, 540);
    const LegendPlace& last = fileScene.text.places.back();
    const ScreenScale scale(c.ratio);
    EXPECT_LT(scale.PixelOf(last.swatch.top + last.swatch.height), written->Height());
    EXPECT_EQ(written->PixelAt(scale.PixelOf(last.swatch.left), scale.PixelOf(last.swatch.top)),
              Margins().legend.back().color);
  }
}

// Saves drawn over each other are named in the legend by their file names,
// in the colours they were drawn in, until a full repaint shows the current
// save alone. One save alone needs no legend; All Players names each player
// of the saves drawn once.
TEST_F(ChartWindowTest, SavesDrawnOverEachOtherAreNamedInTheLegendUntilAFullRepaint) {
  const struct {
    const char* repaint;
    std::function<void()> cause;
  } cases[] = {
      {"a resize", [this] { view.Resize(600, 540); window->OnResized(); }},
      {"Clear", [this] { window->OnClearClicked(); }},
      {"a typed maximum", [this] { Type("5000"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.repaint);
    view = TestFormView{};
    Start();
    const std::string first = Save("first.SAV", SaveImage(RisingScores(100, 1000, 150)));
    Open(first, kRed);
    EXPECT_TRUE(Margins().legend.empty());
    Open(Save("second.SAV", SaveImage(RisingScores(60, 3000, 400))), kBlue);
    const std::vector<LegendEntry> both{{kRed, "first.SAV"}, {kBlue, "second.SAV"}};
    EXPECT_EQ(Margins().legend, both);
    EXPECT_EQ(window->Shown().text.legend, both);  // what an exported chart carries
    // A file that is no save draws the series held again in the new colour:
    // first.SAV's, named so.
    Open(Save("no.SAV", Bytes(64, 'x')), clBlack);
    EXPECT_EQ(Margins().legend,
              (std::vector<LegendEntry>{{kRed, "first.SAV"}, {kBlue, "second.SAV"}, {clBlack, "second.SAV"}}));

    c.cause();
    view.RunEventLoop();
    EXPECT_TRUE(Margins().legend.empty());
    EXPECT_TRUE(window->Shown().text.legend.empty());
  }

  view = TestFormView{};
  Start();
  window->OnMenuCommand(Command::AllPlayers);
  Open(Save("three.SAV", SaveOfPlayers(3)), kRed);
  const std::vector<LegendEntry> players = Margins().legend;
  Open(Save("two.SAV", SaveOfPlayers(2)), kBlue);
  // Grouped by save under its name, each player in the style the first save gave them.
  std::vector<LegendEntry> grouped{{clBlack, "three", LineDash::Solid, true}};
  grouped.insert(grouped.end(), players.begin(), players.end());
  grouped.push_back({clBlack, "two", LineDash::Solid, true});
  grouped.insert(grouped.end(), players.begin(), players.begin() + 2);
  EXPECT_EQ(Margins().legend, grouped);
}

// Names that need more rows than the band has grow it, and every save drawn
// stays in the picture, drawn again in the smaller plot area.
TEST_F(ChartWindowTest, TheBandGrowsForTheSavesNamesAndKeepsEverySaveDrawn) {
  Start();
  const std::vector<Color> colors{kRed, kBlue, PlayerLineColor(1), PlayerLineColor(2), PlayerLineColor(3)};
  for (std::size_t k = 0; k < colors.size(); ++k) {
    Open(Save("a long name of a saved game, number " + std::to_string(k) + ".SAV",
              SaveImage(RisingScores(100 + 40 * static_cast<int>(k), 1000 + 3000 * static_cast<std::int32_t>(k), 100))),
         colors[k]);
  }
  ASSERT_EQ(Margins().legend.size(), colors.size());
  EXPECT_GT(view.margins.bottom, PlotLayout::kMargin);
  EXPECT_EQ(LayoutShown().BottomMargin, view.margins.bottom);
  const Rect plot = LayoutShown().PlotArea();
  for (std::size_t k = 0; k < colors.size(); ++k) {
    const LegendPlace& place = Margins().places[k];
    EXPECT_EQ(place.name, Margins().legend[k].caption);  // whole
    EXPECT_LE(place.nameBox.top + place.nameBox.height, 540);  // in the band, whole
    const auto drawn = PixelsOf(view.picture, colors[k]);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& at) {
      return at.second >= plot.top && at.second < plot.top + plot.height;
    })) << "save " << k << " is not in the plot area";
  }
}

// Over the plot area the tip names the turn under the pointer and each
// line's value there, ranked; it goes when the pointer leaves the plot area
// or the window.
TEST_F(ChartWindowTest, TheTipNamesTheTurnUnderThePointerAndEachLinesValues) {
  Start();
  window->OnPointerMoved(41 + 30 * 458 / 540, 200);
  EXPECT_EQ(view.tip.substr(0, view.tip.find('\n')), "Turn 30");
  EXPECT_NE(view.tip.find("\nReference curve "), std::string::npos);

  Open(Save("three.SAV", SaveImageOfRecords(ThreePlayers())), kRed);
  window->OnPointerMoved(41 + 30 * 458 / 540, 200);
  EXPECT_EQ(view.tip, "Turn 30\nthree.SAV 1,550 (score 3,000)");  // the average, the score beside it
  EXPECT_EQ(view.tipAt, (Point{41 + 30 * 458 / 540, 200}));
  window->OnPointerMoved(20, 200);  // over the left margin
  EXPECT_EQ(view.tip, "");

  // Fitted, with every player: turn 30 of 60 lies mid-plot; player 2's
  // records ended at turn 1, which the tip says.
  window->OnMenuCommand(Command::AllPlayers);
  window->OnMenuCommand(Command::FitToGame);
  view.RunEventLoop();
  window->OnPointerMoved(41 + 30 * 458 / 60, 300);
  EXPECT_EQ(view.tip,
            "Turn 30\nPlayer 3 14,000 (score 20,000), 1st\nPlayer 1 1,550 (score 3,000), 2nd, 12,450 behind Player 3\n"
            "Player 2 (last record at turn 1)");
  window->OnPointerLeft();
  EXPECT_EQ(view.tip, "");
}

// All Players, Fit to Game and the folder followed come back at the next
// start; the start itself (30000, the reference curve in black) does not
// change.
TEST_F(ChartWindowTest, TheViewsAndTheFollowedFolderAreKeptForTheNextRun) {
  const std::string saves = GameSavesFolder();
  Start();
  const Image start = view.picture;
  Open(Save("three.SAV", SaveImageOfRecords(ThreePlayers())), kRed);
  window->OnMenuCommand(Command::AllPlayers);
  window->OnMenuCommand(Command::FitToGame);
  window->OnMenuCommand(Command::FollowSavesFolder);
  view.RunEventLoop();
  EXPECT_EQ(ReadRememberedViews(settings), Remembered(true, true, saves));

  view = TestFormView{};
  Start();
  EXPECT_TRUE(view.allPlayersChecked);
  EXPECT_TRUE(view.fitChecked);
  EXPECT_TRUE(view.followChecked);
  EXPECT_EQ(view.memo, "30000");
  EXPECT_EQ(Document().SaveColor, clBlack);
  EXPECT_EQ(FirstDifference(view.picture, ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, clBlack).Picture()), "");
  EXPECT_EQ(FirstDifference(view.picture, start), "");

  window->OnMenuCommand(Command::FollowSavesFolder);  // stopped: not followed next time
  window->OnMenuCommand(Command::FitToGame);
  EXPECT_EQ(ReadRememberedViews(settings), Remembered(true, false, std::nullopt));
}

// Players 2, 5 and 7, player 5 in each turn's first entry, in a save that
// names no civilisation: the legend names each by their number, in
// ascending order, and the colour chosen for the save goes to player 5, not
// to the lowest-numbered player or to the first one drawn.
TEST_F(ChartWindowTest, AllPlayersNamesPlayersByTheirNumbersAndGivesTheChosenColourToTheFirstEntrys) {
  const auto slotsOf = [](int player) {
    SeriesSlots slots{};
    for (int turn = 0; turn < 50; ++turn) slots[turn] = 1000 * player + 100 * turn;
    return slots;
  };
  std::vector<TurnRecord> records;
  for (int turn = 0; turn < 50; ++turn) {
    records.push_back({{5, slotsOf(5)[turn]}, {2, slotsOf(2)[turn]}, {7, slotsOf(7)[turn]}});
  }
  Start();
  window->OnMenuCommand(Command::AllPlayers);
  Open(Save("numbers.SAV", SaveImageOfRecords(records)), kRed);
  RepaintInFull();
  // The others take their civilisations' colours (wine and teal).
  const Color first{0x88, 0x22, 0x55}, third{0x44, 0xAA, 0x99};
  EXPECT_EQ(Margins().legend,
            (std::vector<LegendEntry>{{first, "Player 2"}, {kRed, "Player 5"}, {third, "Player 7"}}));
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(slotsOf(2), 30000, first)
                    .Line(slotsOf(5), kRed)
                    .Line(slotsOf(7), third)
                    .Framed()
                    .Picture());
}

TEST_F(ChartWindowTest, ExitClosesTheWindow) {
  Start();
  window->OnExitClicked();
  EXPECT_TRUE(view.closed);
}

}  // namespace

namespace {

// The View menu's choices of what is plotted: the value and the measure
// each checked alone, the smoothing asked for (a cancel keeps what was
// shown), the share turning every player on, and the axis title saying what
// is plotted; the choices are kept for the next run.
TEST_F(ChartWindowTest, TheViewMenuChoosesWhatIsPlottedAndSaysSo) {
  Start();
  Open(Save("three.SAV", SaveImageOfRecords(ThreePlayers())), kRed);
  EXPECT_EQ(Margins().title, "");  // the chart's own picture has no title

  window->OnMenuCommand(Command::Culture);
  view.RunEventLoop();
  EXPECT_TRUE(view.checks[Command::Culture]);
  EXPECT_FALSE(view.checks[Command::Score]);
  EXPECT_EQ(Margins().title, "Culture, running average");
  EXPECT_EQ(view.boxCaption, "Max culture:");

  window->OnMenuCommand(MeasureCommand(1));  // turn by turn
  view.RunEventLoop();
  EXPECT_EQ(Margins().title, "Culture, turn by turn");
  EXPECT_TRUE(view.checks[MeasureCommand(1)]);
  EXPECT_FALSE(view.checks[MeasureCommand(0)]);

  window->OnMenuCommand(MeasureCommand(2));  // smoothed: cancelled
  view.RunEventLoop();
  ASSERT_EQ(dialogs.numberQuestions.size(), 1u);
  // At first the question offers the smoothing's default.
  EXPECT_EQ(dialogs.numberQuestions[0], "Smooth over how many turns? [2..100] " + std::to_string(kSmoothedTurns.byDefault));
  EXPECT_EQ(Margins().title, "Culture, turn by turn");
  EXPECT_TRUE(view.checks[MeasureCommand(1)]);
  EXPECT_FALSE(view.checks[MeasureCommand(2)]);
  dialogs.numberAnswers.push_back(25);
  window->OnMenuCommand(MeasureCommand(2));
  view.RunEventLoop();
  EXPECT_EQ(Margins().title, "Culture, smoothed over 25 turns");

  window->OnMenuCommand(Command::LogScale);
  view.RunEventLoop();
  EXPECT_TRUE(view.checks[Command::LogScale]);
  EXPECT_TRUE(window->Shown().figure->scales->scores.logarithmic);

  window->OnMenuCommand(Command::Score);
  window->OnMenuCommand(MeasureCommand(3));  // share of all: no logarithmic scale, the choice kept
  view.RunEventLoop();
  EXPECT_TRUE(view.allPlayersChecked);
  EXPECT_EQ(Margins().title, "Share of all scores, %");
  EXPECT_EQ(Margins().legend.size(), 3u);
  EXPECT_EQ(view.boxCaption, "Max %:");
  EXPECT_EQ(view.memo, "110");  // the top of the share's own scale
  EXPECT_FALSE(view.Enabled(Command::LogScale));
  EXPECT_TRUE(view.checks[Command::LogScale]);
  EXPECT_FALSE(window->Shown().figure->scales->scores.logarithmic);
  window->OnMenuCommand(Command::LogScale);  // a key pressed while greyed changes nothing
  EXPECT_TRUE(ReadRememberedViews(settings).view.logScale);

  const ChartView kept = ReadRememberedViews(settings).view;
  EXPECT_EQ(kept.value, RecordedValue::Score);
  EXPECT_EQ(kept.measure->key, "share");
  EXPECT_EQ(kept.parameter, 25);
  EXPECT_TRUE(kept.logScale);

  window->OnMenuCommand(MeasureCommand(0));  // the running average, on a logarithmic scale: not the chart's own
  view.RunEventLoop();
  EXPECT_TRUE(view.Enabled(Command::LogScale));
  EXPECT_TRUE(window->Shown().figure->scales->scores.logarithmic);
  EXPECT_EQ(Margins().title, "Score, running average");
  EXPECT_EQ(view.boxCaption, "MaxScore:");
}

}  // namespace

namespace {

// A drag across the plot area zooms to the turns under it, the lines fitted
// to them; a click is no drag; Esc and a double-click show the whole game.
TEST_F(ChartWindowTest, ADragZoomsToItsTurnsAndEscOrADoubleClickShowsTheWholeGame) {
  Start();
  Open(Save("three.SAV", SaveImageOfRecords(ThreePlayers())), kRed);
  window->OnMenuCommand(Command::FitToGame);
  view.RunEventLoop();
  const auto xOfTurn = [](int turn) { return 41 + turn * 458 / 60; };

  window->OnPointerPressed(xOfTurn(20), 200);
  window->OnPointerReleased(xOfTurn(20) + 2, 200);  // a click
  view.RunEventLoop();
  EXPECT_FALSE(Document().View().zoom);

  window->OnPointerPressed(xOfTurn(40), 200);
  window->OnPointerReleased(xOfTurn(20), 300);  // right to left
  view.RunEventLoop();
  ASSERT_TRUE(Document().View().zoom);
  EXPECT_EQ(Document().View().zoom->first, 20);
  EXPECT_EQ(Document().View().zoom->last, 40);
  EXPECT_EQ(Margins().turns.front().text, "20");
  EXPECT_EQ(Margins().turns.back().text, "40");

  window->OnEscapePressed();
  view.RunEventLoop();
  EXPECT_FALSE(Document().View().zoom);
  EXPECT_EQ(Margins().turns.back().text, "60");

  window->OnPointerPressed(xOfTurn(10), 200);
  window->OnPointerReleased(xOfTurn(30), 200);
  window->OnDoubleClicked();
  view.RunEventLoop();
  EXPECT_FALSE(Document().View().zoom);
}

}  // namespace

namespace {

// A real game's scores lie on the zero line at 30000: the band says so,
// with the way out, and says nothing once the chart is fitted to them.
TEST_F(ChartWindowTest, TheBandSaysWhenTheLinesLieTooLowToBeSeen) {
  Start();
  EXPECT_EQ(Margins().note, "");
  Open(Save("low.SAV", SaveImage(RisingScores(100, 100, 3))), kRed);
  view.RunEventLoop();
  EXPECT_EQ(Margins().note, "Running averages here reach 250 (scores 397): View \u203A Fit to Game (Ctrl+F) fits the chart to them.");
  window->OnMenuCommand(Command::FitToGame);
  view.RunEventLoop();
  EXPECT_EQ(Margins().note, "");
}

}  // namespace

namespace {

// Fitted to scores that reach the largest 32-bit score, the top lies above
// what the memo holds: the memo shows that largest score, never a negative.
TEST_F(ChartWindowTest, AFittedTopAbove32BitsShowsAsTheLargestScore) {
  Start();
  window->OnMenuCommand(Command::FitToGame);
  Open(Save("huge.SAV", SaveImage({2147483647, 2147483647, 2147483647})), kRed);
  view.RunEventLoop();
  EXPECT_EQ(view.memo, "2147483647");
  EXPECT_EQ(view.maxLabel, "2147483647");
}

}  // namespace

namespace {

// What is drawn changes once for a view chosen, and the figure is derived
// once; a new size or a pointer's move only lays it out again.
TEST_F(ChartWindowTest, AViewClickDerivesTheFigureOnceAndAResizeOrAPointerMoveNever) {
  Start();
  Open(Save("three.SAV", SaveImageOfRecords(ThreePlayers())), kRed);
  const struct {
    const char* what;
    std::function<void()> act;
    int derived;
  } cases[] = {
      {"Culture", [this] { window->OnMenuCommand(Command::Culture); }, 1},
      {"Turn by Turn", [this] { window->OnMenuCommand(MeasureCommand(1)); }, 1},
      {"All Players", [this] { window->OnMenuCommand(Command::AllPlayers); }, 1},
      {"Fit to Game", [this] { window->OnMenuCommand(Command::FitToGame); }, 1},
      {"Score", [this] { window->OnMenuCommand(Command::Score); }, 1},
      {"a resize",
       [this] {
         view.Resize(700, 600);
         window->OnResized();
       },
       0},
      {"a pointer's moves",
       [this] {
         for (int x = 100; x < 400; x += 7) window->OnPointerMoved(x, 300);
       },
       0},
  };
  for (const auto& c : cases) {
    const int before = Document().FiguresDerived();
    c.act();
    view.RunEventLoop();
    EXPECT_EQ(Document().FiguresDerived() - before, c.derived) << c.what;
  }
}

// A zoom into the chart's own picture fits the zoom's turns for a while;
// Esc, Whole Game or a double-click give back the picture before it: the
// maximum typed, the hint, and every pixel, the reference curve the save
// was drawn over among them.
TEST_F(ChartWindowTest, WholeGameGivesBackThePictureBeforeTheZoom) {
  const struct {
    const char* how;
    std::function<void()> wholeGame;
  } cases[] = {
      {"Esc", [this] { window->OnEscapePressed(); }},
      {"Whole Game", [this] { window->OnMenuCommand(Command::WholeGame); }},
      {"a double-click", [this] { window->OnDoubleClicked(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    view = TestFormView{};
    Start();
    const Image reference = view.picture;
    Open(Save("low.SAV", SaveImage(RisingScores(200, 100, 3))), kRed);
    const Image before = view.picture;
    ASSERT_NE(FirstDifference(before, reference), "");
    const std::string hint = Margins().note;
    ASSERT_NE(hint, "");
    window->OnPointerPressed(41 + 50 * 458 / 540, 300);
    window->OnPointerReleased(41 + 150 * 458 / 540, 300);
    view.RunEventLoop();
    ASSERT_TRUE(Document().View().zoom);
    EXPECT_NE(view.memo, "30000");  // the zoom's fitted top
    EXPECT_EQ(Margins().note, "");
    c.wholeGame();
    view.RunEventLoop();
    EXPECT_FALSE(Document().View().zoom);
    EXPECT_EQ(Document().View().maxScore, 30000);
    EXPECT_EQ(view.memo, "30000");
    EXPECT_EQ(view.maxLabel, "30000");
    EXPECT_EQ(Margins().note, hint);
    EXPECT_EQ(FirstDifference(view.picture, before), "");
  }
}

}  // namespace
