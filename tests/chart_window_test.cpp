// The window's behaviour through a test front end: the events a toolkit
// would report, and what the window then shows, to the pixel. Runs wherever
// the core builds, Windows included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chart/chart_export.h"
#include "app/chart_window.h"
#include "app/command_line.h"
#include "app/file_drop.h"
#include "app/remembered_views.h"
#include "chart/chart_scene.h"
#include "chart/player_palette.h"
#include "platform/clipboard/kept_clipboard.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/exception.h"
#include "platform/files/system_reason.h"
#include "platform/registry/memory_registry.h"
#include "platform/settings/memory_settings.h"
#include "platform/utf8_path.h"
#include "platform/watch/manual_folder_change_notifier.h"
#include "platform/watch/manual_one_shot_timer.h"
#include "program_info.h"
#include "tests/support/expected_picture.h"
#include "tests/support/failing_platform.h"
#include "tests/support/implode_encoder.h"
#include "tests/support/png_file.h"
#include "tests/support/save_images.h"
#include "tests/support/test_files.h"
#include "tests/support/test_form_view.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/utf16.h"
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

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

// Keeps a file from being opened while it lives, as the game may while it
// writes a save: on Windows by holding it open, shared with no one; on
// systems that lock nothing that way, by leaving the process no free file
// descriptor, so that no file opens at all. Folders are not listed meanwhile.
class FileHeldShut {
 public:
  explicit FileHeldShut(const std::string& path) {
#ifdef _WIN32
    file_ = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    EXPECT_NE(file_, INVALID_HANDLE_VALUE);
#else
    (void)path;
    const int lowestFree = dup(0);
    close(lowestFree);
    getrlimit(RLIMIT_NOFILE, &before_);
    rlimit none = before_;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
#endif
  }
  ~FileHeldShut() {
#ifdef _WIN32
    CloseHandle(file_);
#else
    setrlimit(RLIMIT_NOFILE, &before_);
#endif
  }
  FileHeldShut(const FileHeldShut&) = delete;
  FileHeldShut& operator=(const FileHeldShut&) = delete;

 private:
#ifdef _WIN32
  HANDLE file_;
#else
  rlimit before_{};
#endif
};

class ChartWindowTest : public testing::Test {
 protected:
  TestFormView view;
  ScriptedDialogs dialogs;
  MemoryRegistry registry;
  ManualFolderChangeNotifier notifier;
  ManualOneShotTimer timer;
  KeptClipboard clipboard;
  MemorySettings settings;
  TempDir folder;
  std::unique_ptr<ChartWindow> window;

  // Starts the window as a front end does: creates it, hands it the
  // platform's parts, opens the file it was given if any, sizes and shows
  // it, gives the memo the focus and lets the event loop run.
  void Start(const std::optional<std::string>& file = std::nullopt, RegistryStore* store = nullptr) {
    window = std::make_unique<ChartWindow>(view, PlatformParts{dialogs, store ? *store : registry, notifier, timer, clipboard, settings});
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

  // The game's folder of saves, made, as the lookup finds it through the
  // registry when the window starts.
  std::string GameSavesFolder() {
    const std::string install = (folder.Path() / "Civ3").string();
    registry.SetValue(RegistryRoot::LocalMachine, "SOFTWARE\\Infogrames\\Civ3PTW", "Install_Path", TextValue(install));
    const std::string saves = install + "\\Saves";
    fs::create_directories(PathFromUtf8(saves));
    return saves;
  }

  const ChartDocument& Document() const { return window->Document(); }
  // The layout of the client area at the last full repaint.
  const PlotLayout& LayoutShown() const { return Document().Shown.layout; }

  void ExpectPicture(const Image& expected) { EXPECT_EQ(FirstDifference(view.picture, expected), ""); }
};

TEST_F(ChartWindowTest, StartsWithTheReferenceCurveAndTheMemoSelected) {
  Start();
  EXPECT_EQ(view.memo, "30000");
  EXPECT_TRUE(view.memoSelected);
  EXPECT_EQ(view.maxLabel, "30000");
  EXPECT_EQ(Document().Chart.MaxScore, 30000);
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
    EXPECT_EQ(Document().Chart.MaxScore, c.maxScore) << c.text;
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
  EXPECT_EQ(dialogs.messages[0], "Cannot open '" + missing + "'.");

  // Decompressed, this one is readable but is not a save: no message.
  const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  Open(Save("packed-notes.SAV", ImplodeCompress(text, 4)), kRed);
  EXPECT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(Document().Chart.ScoreSeries, ReferenceCurve(30000));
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
  const SeriesSlots drawn = Document().Chart.ScoreSeries;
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
  EXPECT_EQ(Document().Chart.ScoreSeries, SeriesOf(scores));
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
  EXPECT_EQ(Document().Chart.ScoreSeries, SeriesOf(scores));
}

TEST_F(ChartWindowTest, LeavingTheMemoForClearRedrawsTheReferenceCurveAndComingBackSelects) {
  Start();
  Open(Save("game.SAV", SaveImage(RisingScores(50, 500, 90))), kRed);
  view.memoSelected = false;

  FocusOn(FocusTarget::Clear);
  EXPECT_EQ(Document().Chart.ScoreSeries[10], ReferenceCurve(30000)[10]);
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
  EXPECT_EQ(Document().Chart.ScoreSeries, SeriesOf(scores));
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
  window = std::make_unique<ChartWindow>(view, PlatformParts{dialogs, failing, notifier, timer, clipboard, settings});
  EXPECT_THROW(window->FormCreate(), Exception);
  window->OnShown();
  view.RunEventLoop();
  EXPECT_EQ(Document().Chart.MaxScore, 0);
  EXPECT_EQ(view.memo, "");
  EXPECT_EQ(view.maxLabel, "");
  EXPECT_EQ(GridRows(view.picture), std::vector<int>{497});
}

TEST_F(ChartWindowTest, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  FailingDialogs failing;
  window = std::make_unique<ChartWindow>(view, PlatformParts{failing, registry, notifier, timer, clipboard, settings});
  window->FormCreate();
  window->OnOpenClicked();
  EXPECT_EQ(failing.errors, (std::vector<std::string>{"Tallyscope: The dialog broke."}));
  view.memo = "2000";
  window->OnMemoChanged();
  EXPECT_EQ(Document().Chart.MaxScore, 2000);
}

// Three players in 60 turns: player 1 in entry 0 with 100 points a turn,
// player 2 gone after two turns, player 3 in from turn 10 with 20000.
constexpr int kTurns = 60;
int ScoreOf(int player, int turn) {
  if (player == 1) return 100 * turn;
  if (player == 2) return turn < 2 ? 5000 : 0;
  return turn >= 10 ? 20000 : 0;
}

std::vector<TurnRecord> ThreePlayers() {
  std::vector<TurnRecord> records;
  for (int turn = 0; turn < kTurns; ++turn) {
    TurnRecord record{{1, ScoreOf(1, turn)}};
    if (turn < 2) record.push_back({2, ScoreOf(2, turn)});
    if (turn >= 10) record.push_back({3, ScoreOf(3, turn)});
    records.push_back(record);
  }
  return records;
}

// A player's line in the records of ThreePlayers: their score in each
// turn's slot, 0 where they have no entry.
SeriesSlots PlayerSlots(int player) {
  SeriesSlots slots{};
  for (int turn = 0; turn < kTurns; ++turn) slots[turn] = ScoreOf(player, turn);
  return slots;
}

TEST_F(ChartWindowTest, AllPlayersDrawsEveryPlayerInTheirColoursWithALegend) {
  Start();
  const std::vector<TurnRecord> records = ThreePlayers();
  // Players 1 and 2 play the English and the Celts; player 3's slot names no civilisation.
  Open(Save("three.SAV", SaveImageOfRecords(records, LeaderSections({0, 16, 21, -1}))), kRed);
  EXPECT_TRUE(view.band.legend.empty());  // the view is off: as before

  window->OnAllPlayersClicked();
  view.RunEventLoop();
  EXPECT_TRUE(view.allPlayersChecked);
  // Player 1 is in entry 0: the chosen colour; the others the second and
  // third of the palette's colours around it.
  const Color second = PaletteAround(kRed)[1], third = PaletteAround(kRed)[2];
  EXPECT_EQ(view.band.legend,
            (std::vector<LegendEntry>{{kRed, "English"}, {second, "Celts"}, {third, "Player 3"}}));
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
  window->OnSaveChartAsClicked();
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
  EXPECT_TRUE(view.band.legend.empty());
  ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, kRed).Picture());

  window->OnAllPlayersClicked();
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
  window->OnFitToGameClicked();  // no save yet: only the check mark
  view.RunEventLoop();
  EXPECT_TRUE(view.fitChecked);
  EXPECT_EQ(view.memo, "30000");
  EXPECT_TRUE(view.scoreLabels.empty());
  EXPECT_EQ(FirstDifference(view.picture, start), "");

  Open(Save("three.SAV", SaveImageOfRecords(ThreePlayers())), kRed);
  EXPECT_EQ(Document().Chart.MaxScore, 3000);
  EXPECT_EQ(view.memo, "3000");
  EXPECT_EQ(view.maxLabel, "3000");
  EXPECT_EQ(Texts(view.scoreLabels), (std::vector<std::string>{"0", "500", "1,000", "1,500", "2,000", "2,500", "3,000"}));
  EXPECT_EQ(Texts(view.turnLabels), (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60"}));
  // A grid line at every score label but the zero line's (the frame's
  // shadow takes the top one); the line ends at turn 59 of 60, at the top.
  std::vector<int> labelRows;
  for (const AxisLabel& label : view.scoreLabels) {
    if (label.at > 41) labelRows.push_back(label.at);
  }
  std::sort(labelRows.begin(), labelRows.end());
  EXPECT_EQ(GridRows(view.picture), labelRows);
  EXPECT_EQ(view.scoreLabels.back().at, 41);
  const std::set<std::pair<int, int>> red = PixelsOf(view.picture, kRed);
  EXPECT_TRUE(red.count({41 + 59 * 458 / 60 - 1, 42}) || red.count({41 + 59 * 458 / 60, 42}));
  EXPECT_EQ(std::max_element(red.begin(), red.end())->first, 41 + 59 * 458 / 60 - 1);  // its end pixel left out
  EXPECT_EQ(view.turnLabels.back().at, 499);

  // All players fitted together; a save dropped is fitted too.
  window->OnAllPlayersClicked();
  view.RunEventLoop();
  EXPECT_EQ(view.memo, "18000");
  EXPECT_EQ(view.scoreLabels.back().text, "18,000");
  window->OnAllPlayersClicked();
  window->OnFilesDropped({Save("short.SAV", SaveImage(RisingScores(30, 10, 5)))});
  view.RunEventLoop();
  EXPECT_EQ(Texts(view.turnLabels), (std::vector<std::string>{"0", "5", "10", "15", "20", "25", "30"}));
  EXPECT_LT(std::stoi(view.memo), 1000);

  // Saved as SVG, the labels are text.
  dialogs.saveAnswers.push_back(folder.File("fitted.svg"));
  window->OnSaveChartAsClicked();
  const Bytes svg = ReadBytes(folder.File("fitted.svg"));
  const std::string text(svg.begin(), svg.end());
  EXPECT_NE(text.find(">30</text>"), std::string::npos);
  EXPECT_NE(text.find(">" + view.scoreLabels.back().text + "</text>"), std::string::npos);
}

// Typing a maximum, Clear and the command itself turn the view off, and
// then the window does what it does without it.
TEST_F(ChartWindowTest, FitToGameTurnsOffByTypingByClearAndByItsCommand) {
  const struct {
    std::string how;
    std::function<void()> turnOff;
    SeriesSlots series;
    std::int32_t maxScore;
  } cases[] = {
      {"typing 2000", [this] { Type("2000"); }, ReferenceCurve(2000), 2000},
      {"Clear", [this] { window->OnClearClicked(); }, ReferenceCurve(3000), 3000},
      {"the command", [this] { window->OnFitToGameClicked(); }, PlayerSlots(1), 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    settings = MemorySettings{};
    Start();
    window->OnFitToGameClicked();
    Open(Save("three.SAV", SaveImageOfRecords(ThreePlayers())), kRed);
    ASSERT_EQ(view.memo, "3000");
    c.turnOff();
    view.RunEventLoop();
    EXPECT_FALSE(view.fitChecked);
    EXPECT_TRUE(view.scoreLabels.empty());
    EXPECT_EQ(view.margins, FormMargins{});
    EXPECT_EQ(view.maxLabel, std::to_string(c.maxScore));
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
    window->OnAllPlayersClicked();
    if (c.fitted) window->OnFitToGameClicked();
    Open(Save("many.SAV", SaveOfPlayers(c.players)), kRed);
    ASSERT_EQ(view.band.places.size(), static_cast<std::size_t>(c.players));
    const int bandWidth = 540 - view.margins.left - PlotLayout::kMargin;
    for (std::size_t k = 0; k < view.band.places.size(); ++k) {
      const LegendPlace& place = view.band.places[k];
      EXPECT_EQ(place.name, view.band.legend[k].caption);  // whole, not cut short
      EXPECT_GE(place.swatch.left, 0);
      EXPECT_LE(place.nameBox.left + place.nameBox.width, bandWidth);
      EXPECT_LE(place.nameBox.top + place.nameBox.height, view.margins.bottom);
    }
    if (c.players == 32) EXPECT_GT(view.margins.bottom, PlotLayout::kMargin);
    // The plot area leaves the band its room, and the chart saved as PNG
    // holds the last entry's swatch inside the picture.
    EXPECT_EQ(LayoutShown().BottomMargin, view.margins.bottom);
    dialogs.saveAnswers.push_back(folder.File("legend.png"));
    window->OnSaveChartAsClicked();
    const Image written = ShownPicture(Document().Shown, c.ratio);
    const LegendPlace& last = Document().Shown.text.places.back();
    const ScreenScale scale(c.ratio);
    EXPECT_LT(scale.PixelOf(last.swatch.top + last.swatch.height), written.Height());
    EXPECT_EQ(written.PixelAt(scale.PixelOf(last.swatch.left), scale.PixelOf(last.swatch.top)),
              view.band.legend.back().color);
  }
}

// Saves drawn over each other are named in the legend by their file names,
// in the colours they were drawn in, until a full repaint shows the current
// save alone. One save alone needs no legend; All Players names the current
// save's players alone.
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
    EXPECT_TRUE(view.band.legend.empty());
    Open(Save("second.SAV", SaveImage(RisingScores(60, 3000, 400))), kBlue);
    const std::vector<LegendEntry> both{{kRed, "first.SAV"}, {kBlue, "second.SAV"}};
    EXPECT_EQ(view.band.legend, both);
    EXPECT_EQ(Document().Shown.text.legend, both);  // what an exported chart carries
    // A file that is no save draws the series held again in the new colour:
    // first.SAV's, named so.
    Open(Save("no.SAV", Bytes(64, 'x')), clBlack);
    EXPECT_EQ(view.band.legend,
              (std::vector<LegendEntry>{{kRed, "first.SAV"}, {kBlue, "second.SAV"}, {clBlack, "second.SAV"}}));

    c.cause();
    view.RunEventLoop();
    EXPECT_TRUE(view.band.legend.empty());
    EXPECT_TRUE(Document().Shown.text.legend.empty());
  }

  view = TestFormView{};
  Start();
  window->OnAllPlayersClicked();
  Open(Save("three.SAV", SaveOfPlayers(3)), kRed);
  const std::vector<LegendEntry> players = view.band.legend;
  Open(Save("two.SAV", SaveOfPlayers(2)), kBlue);
  ASSERT_EQ(view.band.legend.size(), 2u);
  EXPECT_EQ(view.band.legend[0].color, kBlue);
  EXPECT_EQ(view.band.legend[1].caption, players[1].caption);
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
  ASSERT_EQ(view.band.legend.size(), colors.size());
  EXPECT_GT(view.margins.bottom, PlotLayout::kMargin);
  EXPECT_EQ(LayoutShown().BottomMargin, view.margins.bottom);
  const Rect plot = LayoutShown().PlotArea();
  for (std::size_t k = 0; k < colors.size(); ++k) {
    const LegendPlace& place = view.band.places[k];
    EXPECT_EQ(place.name, view.band.legend[k].caption);  // whole
    EXPECT_LE(place.nameBox.top + place.nameBox.height, view.margins.bottom);
    const auto drawn = PixelsOf(view.picture, colors[k]);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& at) {
      return at.second >= plot.top && at.second < plot.top + plot.height;
    })) << "save " << k << " is not in the plot area";
  }
}

// Over the plot area the tip names the turn under the pointer and each
// line's average and score there; it goes when the pointer leaves the plot
// area or the window.
TEST_F(ChartWindowTest, TheTipNamesTheTurnUnderThePointerAndEachLinesValues) {
  Start();
  window->OnPointerMoved(41 + 30 * 458 / 540, 200);
  EXPECT_EQ(view.tip.substr(0, view.tip.find('\n')), "Turn 30");
  EXPECT_NE(view.tip.find("\nReference curve: average "), std::string::npos);

  Open(Save("three.SAV", SaveImageOfRecords(ThreePlayers())), kRed);
  window->OnPointerMoved(41 + 30 * 458 / 540, 200);
  EXPECT_EQ(view.tip, "Turn 30\nthree.SAV: average 1,550, score 3,000");
  EXPECT_EQ(view.tipAt, (Point{41 + 30 * 458 / 540, 200}));
  window->OnPointerMoved(20, 200);  // over the left margin
  EXPECT_EQ(view.tip, "");

  // Fitted, with every player: turn 30 of 60 lies mid-plot; player 2's line
  // ended at turn 19.
  window->OnAllPlayersClicked();
  window->OnFitToGameClicked();
  view.RunEventLoop();
  window->OnPointerMoved(41 + 30 * 458 / 60, 300);
  EXPECT_EQ(view.tip, "Turn 30\nPlayer 1: average 1,550, score 3,000\nPlayer 3: average 14,000, score 20,000");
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
  window->OnAllPlayersClicked();
  window->OnFitToGameClicked();
  window->OnFollowSavesFolderClicked();
  view.RunEventLoop();
  EXPECT_EQ(ReadRememberedViews(settings), (RememberedViews{true, true, saves}));

  view = TestFormView{};
  Start();
  EXPECT_TRUE(view.allPlayersChecked);
  EXPECT_TRUE(view.fitChecked);
  EXPECT_TRUE(view.followChecked);
  EXPECT_EQ(view.memo, "30000");
  EXPECT_EQ(Document().SaveColor, clBlack);
  EXPECT_EQ(FirstDifference(view.picture, ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, clBlack).Picture()), "");
  EXPECT_EQ(FirstDifference(view.picture, start), "");

  window->OnFollowSavesFolderClicked();  // stopped: not followed next time
  window->OnFitToGameClicked();
  EXPECT_EQ(ReadRememberedViews(settings), (RememberedViews{true, false, std::nullopt}));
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
  window->OnAllPlayersClicked();
  Open(Save("numbers.SAV", SaveImageOfRecords(records)), kRed);
  window->OnResized();
  view.RunEventLoop();
  // The others take the palette's colours that cannot be mistaken for red.
  const std::vector<Color> around = PaletteAround(kRed);
  const Color first = around[0], third = around[2];
  EXPECT_EQ(view.band.legend,
            (std::vector<LegendEntry>{{first, "Player 2"}, {kRed, "Player 5"}, {third, "Player 7"}}));
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(slotsOf(2), 30000, first)
                    .Line(slotsOf(5), kRed)
                    .Line(slotsOf(7), third)
                    .Framed()
                    .Picture());
}

// --- Following a folder ---------------------------------------------------

// The platform reports a change; the settling time passes; the event loop runs.
void SettleAfterChange(ManualFolderChangeNotifier& notifier, ManualOneShotTimer& timer, TestFormView& view) {
  notifier.Changed();
  timer.Fire();
  view.RunEventLoop();
}

// The game writes a compressed save of three players in two steps while
// the window follows its folder in the All Players view, then a damaged one.
TEST_F(ChartWindowTest, FollowLoadsEachCompleteSaveAloneInTheCurrentColourAndViewAndNamesIt) {
  const std::string saves = GameSavesFolder();
  const auto inSaves = [&saves](const std::string& name) { return Utf8FromPath(PathFromUtf8(saves) / name); };
  Start();
  const std::string first = Save("first.SAV", SaveImage(RisingScores(50, 500, 90)));
  Open(first, kRed);
  window->OnAllPlayersClicked();
  window->OnFollowSavesFolderClicked();
  view.RunEventLoop();
  EXPECT_TRUE(view.followChecked);
  EXPECT_TRUE(dialogs.folderQuestions.empty());
  EXPECT_EQ(view.band.note, "Following " + saves);

  const std::vector<TurnRecord> records = ThreePlayers();
  const Bytes packed = ImplodeCompress(SaveImageOfRecords(records), 6);
  const std::string save = inSaves("Turn 60.SAV");
  WriteBytes(save, Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2)));
  notifier.Changed();
  WriteBytes(save, packed);  // complete before the settling time is over
  timer.Fire();
  view.RunEventLoop();
  EXPECT_EQ(Document().SaveFile, first);  // not loaded while it changed
  timer.Fire();
  view.RunEventLoop();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Document().SaveFile, save);
  EXPECT_EQ(view.band.note, "Following " + saves + " - last loaded: Turn 60.SAV");
  EXPECT_EQ(view.band.legend.size(), 3u);
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(PlayerSlots(1), 30000, kRed)
                    .Line(PlayerSlots(2), PaletteAround(kRed)[1])
                    .Line(PlayerSlots(3), PaletteAround(kRed)[2])
                    .Framed()
                    .Picture());

  // Off: the watch stops and the note goes.
  window->OnFollowSavesFolderClicked();
  view.RunEventLoop();
  EXPECT_FALSE(view.followChecked);
  EXPECT_EQ(view.band.note, "");
  EXPECT_TRUE(notifier.Watched().empty());
  WriteBytes(inSaves("after.SAV"), SaveImage({1000}));
  SettleAfterChange(notifier, timer, view);
  EXPECT_EQ(Document().SaveFile, save);
}

// The game is installed, but its folder of saves is not there: the folder
// of the save opened last, and with none, the user is asked.
TEST_F(ChartWindowTest, FollowTakesTheFolderOfTheLastSaveOrAsksForOneWithoutTheGamesSaves) {
  const TempDir games;
  const std::string install = (games.Path() / "Civ3").string();
  fs::create_directory(PathFromUtf8(install));
  registry.SetValue(RegistryRoot::LocalMachine, "SOFTWARE\\Infogrames\\Civ3PTW", "Install_Path", TextValue(install));
  Start();
  Open(std::nullopt, std::nullopt);
  ASSERT_EQ(dialogs.fileQuestions.at(0).initialDir, install + "\\Saves");  // the folder that is not there
  window->OnFollowSavesFolderClicked();  // cancelled
  view.RunEventLoop();
  ASSERT_EQ(dialogs.folderQuestions.size(), 1u);
  EXPECT_FALSE(view.followChecked);
  EXPECT_EQ(view.band.note, "");

  dialogs.folderAnswers.push_back(folder.Path().string());
  window->OnFollowSavesFolderClicked();
  view.RunEventLoop();
  EXPECT_EQ(notifier.Watched(), std::vector<std::string>{folder.Path().string()});
  window->OnFollowSavesFolderClicked();

  const fs::path played = folder.Path() / "played";
  fs::create_directory(played);
  Open((played / "last.SAV").string(), kRed);
  window->OnFollowSavesFolderClicked();
  view.RunEventLoop();
  EXPECT_EQ(dialogs.folderQuestions.size(), 2u);
  EXPECT_EQ(notifier.Watched(), std::vector<std::string>{played.string()});
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Cannot open '" + (played / "last.SAV").string() + "'."});
}

TEST_F(ChartWindowTest, TheCommandLineStartsFollowingAndSaysWhatItLeftOut) {
  Start();
  window->StartFromCommandLine(ReadCommandLine({"--follow", folder.Path().string()}));
  view.RunEventLoop();
  EXPECT_TRUE(view.followChecked);
  EXPECT_EQ(view.band.note, "Following " + folder.Path().string());
  EXPECT_TRUE(dialogs.messages.empty());

  const std::string missing = folder.File("missing");
  const std::string save = folder.File("a.SAV");
  window->StartFromCommandLine(ReadCommandLine({"--follow=" + missing, save, "b.SAV"}));
  view.RunEventLoop();
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Cannot open '" + save + "'.",
                                                        "Cannot follow '" + missing + "': it is not a folder.",
                                                        "Only one save opens at start; 'b.SAV' is left out."}));
}

// A followed folder made for a test, and the note the band shows while it
// is followed.
struct FollowedFolder {
  std::string path;
  std::string following;
  std::string In(const std::string& name) const { return Utf8FromPath(PathFromUtf8(path) / name); }
};

// A save that cannot be opened yet, or holds nothing yet, may still be
// written (or held by the game): it is tried again each second without a
// word, and named in the band, never in a box, on its last try only.
TEST_F(ChartWindowTest, AFollowedSaveNotReadableYetIsTriedAgainQuietlyAndNamedOnceOnItsLastTry) {
  Bytes foreign = ImplodeCompress(SaveImage({1, 2, 3}), 6);
  foreign[1] = 9;  // no dictionary code this program reads
  const std::vector<std::int32_t> scores = RisingScores(50, 500, 100);
  const struct {
    std::string name;
    Bytes bytes;
    bool heldShut;
    std::string sentence;
  } cases[] = {
      {"empty.SAV", {}, false, "'empty.SAV' is empty."},
      {"foreign.SAV", foreign, false, "'foreign.SAV' is not a save that Tallyscope can read."},
      {"held.SAV", SaveImage(RisingScores(40, 900, 10)), true, "Cannot open 'held.SAV'."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    const fs::path place = folder.Path() / fs::path(c.name).stem();
    fs::create_directory(place);
    const FollowedFolder followed{place.string(), "Following " + place.string()};
    window->FollowFromCommandLine(followed.path);
    view.RunEventLoop();
    const Image before = view.picture;
    const std::string save = followed.In(c.name);
    WriteBytes(save, c.bytes);
    notifier.Changed();
    {
      std::optional<FileHeldShut> held;
      if (c.heldShut) held.emplace(save);
      for (int tried = 1; tried < SavesFolderFollower::kTries; ++tried) {
        timer.Fire();
        view.RunEventLoop();
        ASSERT_EQ(view.band.note, followed.following) << "try " << tried;
      }
      EXPECT_TRUE(timer.Running());
      timer.Fire();  // the last try
      view.RunEventLoop();
    }
    EXPECT_EQ(view.band.note, followed.following + " - " + c.sentence);
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(FirstDifference(view.picture, before), "");

    // Unchanged, it is not tried again and not named again.
    SettleAfterChange(notifier, timer, view);
    EXPECT_EQ(view.band.note, followed.following + " - " + c.sentence);
    EXPECT_TRUE(dialogs.messages.empty());

    // Written whole, it is shown, and what was said of it goes.
    WriteBytes(save, SaveImage(scores));
    SettleAfterChange(notifier, timer, view);
    EXPECT_EQ(view.band.note, followed.following + " - last loaded: " + c.name);
    EXPECT_EQ(Document().Chart.ScoreSeries, SeriesOf(scores));
  }
}

// The game pauses while it writes a save, longer than the settling time: a
// save cut short is not shown until it is complete. Left cut short for long,
// it is shown as far as it goes, with a word in the band when it is damaged,
// until a complete save makes that word untrue.
TEST_F(ChartWindowTest, AFollowedSaveCutShortIsShownOnlyWhenCompleteAndWhatWasSaidOfItGoesThen) {
  const std::vector<std::int32_t> first = RisingScores(60, 2000, 100);
  const std::vector<std::int32_t> whole = RisingScores(300, 500, 40);
  const Bytes image = SaveImage(whole);
  const Bytes packed = ImplodeCompress(image, 6);
  const auto cut = [](const Bytes& bytes, std::size_t length) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
  };
  const struct {
    std::string kind;
    Bytes cutShort;
    Bytes complete;
    bool damaged;
  } cases[] = {
      {"compressed, cut in its stream", cut(packed, packed.size() * 6 / 10), packed, true},
      {"plain, cut inside its history", cut(image, image.size() * 6 / 10), image, true},
      {"plain, cut before its history", cut(image, 100), image, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Start();
    Open(Save("first.SAV", SaveImage(first)), kRed);
    const fs::path place = folder.Path() / "Saves";
    fs::create_directories(place);
    const FollowedFolder followed{place.string(), "Following " + place.string()};
    window->FollowFromCommandLine(followed.path);
    view.RunEventLoop();
    const Image before = view.picture;
    const std::string save = followed.In("game.SAV");

    WriteBytes(save, c.cutShort);
    SettleAfterChange(notifier, timer, view);
    EXPECT_EQ(Document().Chart.ScoreSeries, SeriesOf(first));
    EXPECT_EQ(FirstDifference(view.picture, before), "");
    EXPECT_EQ(view.band.note, followed.following);
    WriteBytes(save, c.complete);
    SettleAfterChange(notifier, timer, view);
    EXPECT_EQ(Document().Chart.ScoreSeries, SeriesOf(whole));
    ExpectPicture(ExpectedPicture(540, 540).Repainted(SeriesOf(whole), 30000, kRed).Picture());
    const std::string lastLoaded = followed.following + " - last loaded: game.SAV";
    EXPECT_EQ(view.band.note, lastLoaded);

    // Written again and left cut short: the complete one stays for 30 s.
    WriteBytes(save, c.cutShort);
    notifier.Changed();
    for (int quiet = 1; quiet < SavesFolderFollower::kPatienceSeconds; ++quiet) {
      timer.Fire();
      view.RunEventLoop();
      ASSERT_EQ(Document().Chart.ScoreSeries, SeriesOf(whole)) << quiet << " s";
    }
    EXPECT_EQ(view.band.note, lastLoaded);
    timer.Fire();  // the last try: as it is
    view.RunEventLoop();
    const SeriesSlots asFarAsItGoes = Document().Chart.ScoreSeries;
    EXPECT_NE(asFarAsItGoes, SeriesOf(whole));
    ExpectPicture(ExpectedPicture(540, 540).Repainted(asFarAsItGoes, 30000, kRed).Picture());
    EXPECT_EQ(view.band.note, lastLoaded + (c.damaged ? " - " + DescribeDamagedSave("game.SAV") : ""));

    WriteBytes(save, c.complete);
    SettleAfterChange(notifier, timer, view);
    EXPECT_EQ(Document().Chart.ScoreSeries, SeriesOf(whole));
    EXPECT_EQ(view.band.note, lastLoaded);
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

// Folders that cannot be followed are named in the band with the reason,
// never in a box.
TEST_F(ChartWindowTest, AFolderThatCannotBeWatchedIsNamedInTheBand) {
  Start();
  const fs::path inside = folder.Path() / "Auto";
  fs::create_directory(inside);
  notifier.Refuse(inside.string(), "No space left on device");
  window->FollowFromCommandLine(folder.Path().string());
  view.RunEventLoop();
  const std::string following = "Following " + folder.Path().string();
  EXPECT_EQ(view.band.note, following + " - Cannot follow '" + inside.string() + "': No space left on device.");
  WriteBytes(folder.File("game.SAV"), SaveImage({100, 200}));
  SettleAfterChange(notifier, timer, view);
  EXPECT_EQ(view.band.note, following + " - last loaded: game.SAV - Cannot follow '" + inside.string() +
                                "': No space left on device.");
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST(ReadCommandLine, TakesTheFolderToFollowAndOneSave) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::string> save;
    std::optional<std::string> followFolder;
    std::size_t problems;
  } cases[] = {
      {{}, std::nullopt, std::nullopt, 0},
      {{"game.SAV"}, "game.SAV", std::nullopt, 0},
      {{"--follow", "Saves"}, std::nullopt, "Saves", 0},
      {{"--follow=My Saves", "game.SAV"}, "game.SAV", "My Saves", 0},
      {{"game.SAV", "--follow", "Saves"}, "game.SAV", "Saves", 0},
      {{"--follow"}, std::nullopt, std::nullopt, 1},
      {{"--follow="}, std::nullopt, std::nullopt, 1},
      {{"a.SAV", "b.SAV", "c.SAV"}, "a.SAV", std::nullopt, 2},
  };
  for (const auto& c : cases) {
    const CommandLine line = ReadCommandLine(c.arguments);
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(line.save, c.save) << shown;
    EXPECT_EQ(line.followFolder, c.followFolder) << shown;
    EXPECT_EQ(line.problems.size(), c.problems) << shown;
  }
}

TEST(ReadCommandLine, TakesHelpOrVersionInPlaceOfTheWindow) {
  using Request = CommandLine::Request;
  const struct {
    std::vector<std::string> arguments;
    Request request;
  } cases[] = {
      {{"--help"}, Request::Help},
      {{"-h"}, Request::Help},
      {{"--version"}, Request::Version},
      {{"game.SAV", "--follow", "Saves", "--help"}, Request::Help},
      {{"a.SAV", "b.SAV", "--version", "--help"}, Request::Version},
      {{"--follow", "--help"}, Request::Window},  // a folder of that name
      {{"--helpful.SAV"}, Request::Window},
  };
  for (const auto& c : cases) {
    const CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.request, c.request) << c.arguments.back();
    if (c.request != Request::Window) {
      EXPECT_EQ(line.save, std::nullopt);
      EXPECT_EQ(line.followFolder, std::nullopt);
      EXPECT_TRUE(line.problems.empty());  // nothing said of what a window would have left out
    }
  }
  EXPECT_TRUE(WindowProgramHelp().starts_with("usage: tallyscope [--follow DIR] [SAVE]\n"));
  EXPECT_EQ(WindowProgramVersion(), "tallyscope " + std::string(kVersion) + "\n");
}

// --- The chart as a file --------------------------------------------------

// The shown picture: the window's picture inside the plot area, its frame
// included, and the margins' flat button face around it, but for the boxes
// of the legend's swatches and names, which are checked apart.
std::string DifferenceFromShown(const Image& shown, const Image& picture, double ratio,
                                const std::vector<LegendPlace>& legend = {}) {
  if (shown.Width() != picture.Width() || shown.Height() != picture.Height()) return "a picture of another size";
  const ScreenScale scale(ratio);
  const Rect plot = PlotLayout(540, 540, 0).PlotAreaOn(scale);
  const auto within = [&](const Rect& box, int x, int y) {
    return x >= scale.PixelOf(box.left) && x < scale.PixelOf(box.left + box.width) && y >= scale.PixelOf(box.top) &&
           y < scale.PixelOf(box.top + box.height);
  };
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 0; x < shown.Width(); ++x) {
      const bool inside = x >= plot.left && x < plot.left + plot.width && y >= plot.top && y < plot.top + plot.height;
      const bool text = std::any_of(legend.begin(), legend.end(), [&](const LegendPlace& place) {
        return within(place.swatch, x, y) || within(place.nameBox, x, y);
      });
      if (!text && shown.PixelAt(x, y) != (inside ? picture.PixelAt(x, y) : clBtnFace)) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return "";
}

Image ImageOfPng(const std::string& path) {
  int width = 0, height = 0;
  std::vector<unsigned char> bytes;
  if (!ReadOwnPng(path, width, height, bytes)) return Image(1, 1, clBlack);
  Image image(width, height, clWindow);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = 3 * (static_cast<std::size_t>(y) * width + x);
      image.SetPixel(x, y, {bytes[at], bytes[at + 1], bytes[at + 2]});
    }
  }
  return image;
}

// A small check that text is well-formed XML of the kind written here: a
// declaration, then elements with quoted attributes, each closed in order.
// Says what is wrong, or "".
std::string XmlProblem(const std::string& xml) {
  std::vector<std::string> open;
  std::size_t at = 0;
  if (!xml.starts_with("<?xml ")) return "no XML declaration";
  at = xml.find("?>") + 2;
  while ((at = xml.find('<', at)) != std::string::npos) {
    const std::size_t end = xml.find('>', at);
    if (end == std::string::npos) return "a tag without its end";
    std::string tag = xml.substr(at + 1, end - at - 1);
    at = end + 1;
    if (tag.starts_with("/")) {
      if (open.empty() || open.back() != tag.substr(1)) return "</" + tag.substr(1) + "> closes nothing open";
      open.pop_back();
      continue;
    }
    const bool empty = tag.ends_with("/");
    if (empty) tag.pop_back();
    const std::string name = tag.substr(0, tag.find(' '));
    if (std::count(tag.begin(), tag.end(), '"') % 2 != 0 || tag.find('<') != std::string::npos) return "bad tag " + tag;
    if (!empty) open.push_back(name);
  }
  return open.empty() ? "" : "<" + open.back() + "> not closed";
}

TEST_F(ChartWindowTest, SaveChartAsWritesThePictureShownAsPngOrSvgByTheEnding) {
  Start();
  Open(Save("first.SAV", SaveImage(RisingScores(100, 1000, 150))), kRed);
  Open(Save("second.SAV", SaveImage(RisingScores(60, 3000, 400))), kBlue);
  const Image before = view.picture;

  const std::string png = folder.File("chart.png");
  dialogs.saveAnswers.push_back(png);
  window->OnSaveChartAsClicked();
  ASSERT_EQ(dialogs.saveQuestions.size(), 1u);
  EXPECT_EQ(dialogs.saveQuestions[0].filter, "PNG image (.png)|*.png|SVG drawing (.svg)|*.svg");
  const std::vector<LegendPlace>& legend = Document().Shown.text.places;
  ASSERT_EQ(legend.size(), 2u);  // the two saves' names
  EXPECT_EQ(DifferenceFromShown(ImageOfPng(png), view.picture, 1, legend), "");
  EXPECT_EQ(ImageOfPng(png).PixelAt(legend[1].swatch.left, legend[1].swatch.top), kBlue);
  EXPECT_FALSE(PixelsOf(ImageOfPng(png), kBlue).empty());

  // The SVG: the drawing since the last full repaint (the reference curve
  // and both saves), in units, with the margins over it.
  const std::string svg = folder.File("chart.SVG");
  dialogs.saveAnswers.push_back(svg);
  window->OnSaveChartAsClicked();
  EXPECT_EQ(dialogs.saveQuestions[1].fileName, png);  // the dialog offers the name chosen last
  const Bytes bytes = ReadBytes(svg);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(XmlProblem(text), "");
  EXPECT_NE(text.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"540\" height=\"540\""), std::string::npos);
  // First the client area in the window colour, as the picture starts.
  const std::size_t drawing = text.find('>', text.find("<svg ")) + 2;
  EXPECT_EQ(text.substr(drawing, text.find('\n', drawing) - drawing),
            "<rect x=\"0\" y=\"0\" width=\"540\" height=\"540\" fill=\"" + ToHex(clWindow) + "\"/>");
  for (const Color color : {clBlack, kRed, kBlue}) {
    EXPECT_NE(text.find("stroke=\"" + ToHex(color) + "\" fill=\"none\""), std::string::npos) << ToHex(color);
  }
  EXPECT_NE(text.find("<rect x=\"0\" y=\"0\" width=\"540\" height=\"41\" fill=\"" + ToHex(clBtnFace) + "\"/>"),
            std::string::npos);
  // The legend names both saves, as text a reader can copy.
  for (const std::string name : {"first.SAV", "second.SAV"}) {
    EXPECT_NE(text.find(">" + name + "</text>"), std::string::npos) << name;
  }

  // A name with neither ending is written as PNG.
  dialogs.saveAnswers.push_back(folder.File("plain"));
  window->OnSaveChartAsClicked();
  EXPECT_EQ(DifferenceFromShown(ImageOfPng(folder.File("plain.png")), view.picture, 1, legend), "");

  // A file that cannot be written is named with the system's reason, and
  // nothing else changes.
  const std::string unwritable = folder.File("no-such-folder/chart.png");
  dialogs.saveAnswers.push_back(unwritable);
  window->OnSaveChartAsClicked();
#ifdef _WIN32
  const std::string reason = ReasonOfWindowsError(ERROR_PATH_NOT_FOUND);
#else
  const std::string reason = std::strerror(ENOENT);
#endif
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Cannot write '" + unwritable + "': " + reason + "."});
  EXPECT_EQ(FirstDifference(view.picture, before), "");
  EXPECT_FALSE(fs::exists(unwritable));

  dialogs.saveAnswers.push_back(std::nullopt);  // cancelled: nothing written
  window->OnSaveChartAsClicked();
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

// A full repaint starts the drawing again: the SVG holds the second save alone.
TEST_F(ChartWindowTest, AfterAFullRepaintTheSvgHoldsTheLatestSaveAlone) {
  Start();
  Open(Save("first.SAV", SaveImage(RisingScores(100, 1000, 150))), kRed);
  Open(Save("second.SAV", SaveImage(RisingScores(60, 3000, 400))), kBlue);
  window->OnResized();
  view.RunEventLoop();
  dialogs.saveAnswers.push_back(folder.File("chart.svg"));
  window->OnSaveChartAsClicked();
  const Bytes bytes = ReadBytes(folder.File("chart.svg"));
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.find(ToHex(kRed)), std::string::npos);
  EXPECT_NE(text.find(ToHex(kBlue)), std::string::npos);
}

TEST_F(ChartWindowTest, CopyChartPutsThePictureShownOnTheClipboardAtAnyScale) {
  for (const double ratio : {1.0, 1.5}) {
    Start();
    view.Resize(540, 540, ratio);
    window->OnResized();
    view.RunEventLoop();
    Open(Save("game.SAV", SaveImage(RisingScores(100, 1000, 150))), kRed);
    window->OnCopyChartClicked();
    ASSERT_TRUE(clipboard.image.has_value());
    EXPECT_EQ(DifferenceFromShown(*clipboard.image, view.picture, ratio), "") << ratio;
    clipboard.image.reset();
  }
}

// Another program holds the clipboard: said so, and the clipboard keeps what it held.
TEST_F(ChartWindowTest, CopyChartSaysSoWhenAnotherProgramHoldsTheClipboard) {
  Start();
  clipboard.heldByAnother = true;
  window->OnCopyChartClicked();
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{"Cannot put the chart on the clipboard: another program holds it."});
  EXPECT_FALSE(clipboard.image.has_value());
}

// --- Dropped files --------------------------------------------------------

TEST_F(ChartWindowTest, DroppedSavesAreDrawnOverTheChartEachInItsOwnColour) {
  Start();
  const std::vector<std::int32_t> first = RisingScores(100, 1000, 150);
  const std::vector<std::int32_t> second = RisingScores(60, 3000, 400);
  window->OnFilesDropped(
      {Save("first.SAV", SaveImage(first)), Save("second.SAV", ImplodeCompress(SaveImage(second), 4))});
  view.RunEventLoop();
  EXPECT_TRUE(dialogs.fileQuestions.empty());
  EXPECT_TRUE(dialogs.colorQuestions.empty());
  const Color next = PlayerLineColor(0);
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(SeriesOf(first), 30000, clBlack)
                    .PaintedOver(SeriesOf(second), 30000, next)
                    .Picture());
  EXPECT_EQ(view.band.legend, (std::vector<LegendEntry>{{clBlack, "first.SAV"}, {next, "second.SAV"}}));
  EXPECT_EQ(Document().SaveColor, next);  // a repaint keeps the last save's colour
  EXPECT_EQ(Document().SaveFile, folder.File("second.SAV"));
}

TEST(DropColors, TheCurrentColourFirstThenThePalettesOthers) {
  const Color p0 = PlayerLineColor(0), p1 = PlayerLineColor(1), p2 = PlayerLineColor(2);
  const struct {
    Color current;
    std::size_t count;
    std::vector<Color> colors;
  } cases[] = {
      {kRed, 0, {}},
      {kRed, 1, {kRed}},
      {kRed, 3, {kRed, p0, p1}},
      {p0, 3, {p0, p1, p2}},  // the current colour is not used twice
      {p1, 3, {p1, p0, p2}},
  };
  for (const auto& c : cases) EXPECT_EQ(DropColors(c.current, c.count), c.colors) << c.count;
  const std::vector<Color> many = DropColors(kRed, 12);  // past the palette's end it starts again
  EXPECT_EQ(many[10], p0);
}

TEST(ChartFileTypeOf, TellsPngAndSvgByTheEndingInAnyCase) {
  const struct {
    std::string path;
    std::optional<ChartFileType> type;
  } cases[] = {
      {"chart.png", ChartFileType::Png},
      {"chart.PNG", ChartFileType::Png},
      {"a.svg", ChartFileType::Svg},
      {"a.SvG", ChartFileType::Svg},
      {"chart", std::nullopt},
      {"chart.svg.txt", std::nullopt},
      {"png", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ChartFileTypeOf(c.path), c.type) << c.path;
}

TEST_F(ChartWindowTest, ExitClosesTheWindow) {
  Start();
  window->OnExitClicked();
  EXPECT_TRUE(view.closed);
}

}  // namespace
