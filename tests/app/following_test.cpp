// Following the saves folder through the window: the saves the game writes
// there are loaded alone when complete, and the band says what happened.
#include <gtest/gtest.h>

#include <cstddef>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/following.h"
#include "app/remembered_views.h"
#include "chart/player_palette.h"
#include "tests/support/chart_window_fixture.h"
#include "tests/support/remembered.h"
#include "tests/support/implode_encoder.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/files/system_reason.h"
#include "platform/utf16.h"
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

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
    // The lowest free descriptor, whether or not standard input is open.
    const int lowestFree = open("/dev/null", O_RDONLY);
    EXPECT_GE(lowestFree, 0);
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
  // What the system says of a file held shut so.
  static std::string Reason() {
#ifdef _WIN32
    return ReasonOfWindowsError(ERROR_SHARING_VIOLATION);
#else
    return "Too many open files";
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
  window->OnMenuCommand(Command::AllPlayers);
  window->OnMenuCommand(Command::FollowSavesFolder);
  view.RunEventLoop();
  EXPECT_TRUE(view.followChecked);
  EXPECT_TRUE(dialogs.folderQuestions.empty());
  EXPECT_EQ(NoteWithoutHint(), "Following " + saves);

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
  EXPECT_EQ(NoteWithoutHint(), "Following " + saves + " - last loaded: Turn 60.SAV");
  EXPECT_EQ(Margins().legend.size(), 3u);
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(PlayerSlots(1), 30000, kRed)
                    .Line(PlayerSlots(2), Color{0x88, 0x22, 0x55})
                    .Line(PlayerSlots(3), Color{0xCC, 0x66, 0x77})
                    .Framed()
                    .Picture());

  // Off: the watch stops and the note goes.
  window->OnMenuCommand(Command::FollowSavesFolder);
  view.RunEventLoop();
  EXPECT_FALSE(view.followChecked);
  EXPECT_EQ(NoteWithoutHint(), "");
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
  window->OnMenuCommand(Command::FollowSavesFolder);  // cancelled
  view.RunEventLoop();
  ASSERT_EQ(dialogs.folderQuestions.size(), 1u);
  EXPECT_FALSE(view.followChecked);
  EXPECT_EQ(NoteWithoutHint(), "");

  dialogs.folderAnswers.push_back(folder.Path().string());
  window->OnMenuCommand(Command::FollowSavesFolder);
  view.RunEventLoop();
  EXPECT_EQ(notifier.Watched(), std::vector<std::string>{folder.Path().string()});
  window->OnMenuCommand(Command::FollowSavesFolder);

  const fs::path played = folder.Path() / "played";
  fs::create_directory(played);
  Open((played / "last.SAV").string(), kRed);
  window->OnMenuCommand(Command::FollowSavesFolder);
  view.RunEventLoop();
  EXPECT_EQ(dialogs.folderQuestions.size(), 2u);
  EXPECT_EQ(notifier.Watched(), std::vector<std::string>{played.string()});
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{"Cannot open '" + (played / "last.SAV").string() + "': " + NoSuchFileReason() + "."});
}

TEST_F(ChartWindowTest, TheCommandLineStartsFollowingAndSaysWhatItLeftOut) {
  Start();
  window->StartFromCommandLine(ReadCommandLine({"--follow", folder.Path().string()}));
  view.RunEventLoop();
  EXPECT_TRUE(view.followChecked);
  EXPECT_EQ(NoteWithoutHint(), "Following " + folder.Path().string());
  EXPECT_TRUE(dialogs.messages.empty());

  const std::string missing = folder.File("missing");
  const std::string save = folder.File("a.SAV");
  window->StartFromCommandLine(ReadCommandLine({"--follow=" + missing, save, "b.SAV"}));
  view.RunEventLoop();
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Cannot open '" + save + "': " + NoSuchFileReason() + ".",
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
      {"held.SAV", SaveImage(RisingScores(40, 900, 10)), true, "Cannot open 'held.SAV': " + FileHeldShut::Reason() + "."},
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
      for (int tried = 1; tried < 30; ++tried) {  // 30 tries in all
        timer.Fire();
        view.RunEventLoop();
        ASSERT_EQ(NoteWithoutHint(), followed.following) << "try " << tried;
      }
      EXPECT_TRUE(timer.Running());
      timer.Fire();  // the last try
      view.RunEventLoop();
    }
    EXPECT_EQ(NoteWithoutHint(), followed.following + " - " + c.sentence);
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(FirstDifference(view.picture, before), "");

    // Unchanged, it is not tried again and not named again.
    SettleAfterChange(notifier, timer, view);
    EXPECT_EQ(NoteWithoutHint(), followed.following + " - " + c.sentence);
    EXPECT_TRUE(dialogs.messages.empty());

    // Written whole, it is shown, and what was said of it goes.
    WriteBytes(save, SaveImage(scores));
    SettleAfterChange(notifier, timer, view);
    EXPECT_EQ(NoteWithoutHint(), followed.following + " - last loaded: " + c.name);
    EXPECT_EQ(Document().ScoreSeries(), SeriesOf(scores));
  }
}

// A save held shut by the game when it has settled is tried again a second
// later, unchanged as it is, and shown once it opens: it is not waited on
// as a save cut short would be. (A save is loaded first, as a game's first
// autosave would be: the sanitizers check the loader's types with a file
// descriptor of their own, which none is left for while the save is held.)
TEST_F(ChartWindowTest, AFollowedSaveHeldShutIsTriedAgainASecondLater) {
  Start();
  const fs::path place = folder.Path() / "held";
  fs::create_directory(place);
  const FollowedFolder followed{place.string(), "Following " + place.string()};
  window->FollowFromCommandLine(followed.path);
  view.RunEventLoop();
  const std::string first = followed.In("first.SAV");
  WriteBytes(first, SaveImage(RisingScores(20, 900, 10)));
  SettleAfterChange(notifier, timer, view);
  ASSERT_EQ(Document().SaveFile, first);
  const std::vector<std::int32_t> scores = RisingScores(40, 900, 10);
  const std::string save = followed.In("held.SAV");
  WriteBytes(save, SaveImage(scores));
  notifier.Changed();
  {
    const FileHeldShut held(save);
    timer.Advance(SavesFolderFollower::kSettleMilliseconds);
    view.RunEventLoop();
  }
  EXPECT_EQ(Document().SaveFile, first);
  timer.Advance(SavesFolderFollower::kSettleMilliseconds);
  view.RunEventLoop();
  EXPECT_EQ(Document().ScoreSeries(), SeriesOf(scores));
  EXPECT_EQ(NoteWithoutHint(), followed.following + " - last loaded: held.SAV");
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
    const TempDir games;
    const fs::path place = games.Path() / "Saves";
    fs::create_directories(place);
    const FollowedFolder followed{place.string(), "Following " + place.string()};
    window->FollowFromCommandLine(followed.path);
    view.RunEventLoop();
    const Image before = view.picture;
    const std::string save = followed.In("game.SAV");

    WriteBytes(save, c.cutShort);
    SettleAfterChange(notifier, timer, view);
    EXPECT_EQ(Document().ScoreSeries(), SeriesOf(first));
    EXPECT_EQ(FirstDifference(view.picture, before), "");
    EXPECT_EQ(NoteWithoutHint(), followed.following);
    WriteBytes(save, c.complete);
    SettleAfterChange(notifier, timer, view);
    EXPECT_EQ(Document().ScoreSeries(), SeriesOf(whole));
    ExpectPicture(ExpectedPicture(540, 540).Repainted(SeriesOf(whole), 30000, kRed).Picture());
    const std::string lastLoaded = followed.following + " - last loaded: game.SAV";
    EXPECT_EQ(NoteWithoutHint(), lastLoaded);

    // Written again and left cut short: the complete one stays for 30 s.
    WriteBytes(save, c.cutShort);
    notifier.Changed();
    for (int quiet = 1; quiet < SavesFolderFollower::kPatienceSeconds; ++quiet) {
      timer.Fire();
      view.RunEventLoop();
      ASSERT_EQ(Document().ScoreSeries(), SeriesOf(whole)) << quiet << " s";
    }
    EXPECT_EQ(NoteWithoutHint(), lastLoaded);
    timer.Fire();  // the last try: as it is
    view.RunEventLoop();
    const SeriesSlots asFarAsItGoes = Document().ScoreSeries();
    EXPECT_NE(asFarAsItGoes, SeriesOf(whole));
    ExpectPicture(ExpectedPicture(540, 540).Repainted(asFarAsItGoes, 30000, kRed).Picture());
    EXPECT_EQ(NoteWithoutHint(),
              followed.following + (c.damaged ? " - 'game.SAV' is damaged: only part of its history could be read." : "") +
                  " - last loaded: game.SAV");

    WriteBytes(save, c.complete);
    SettleAfterChange(notifier, timer, view);
    EXPECT_EQ(Document().ScoreSeries(), SeriesOf(whole));
    EXPECT_EQ(NoteWithoutHint(), lastLoaded);
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

// However following starts (the menu, the command line, or the folder the
// last run followed), the newest save already there is shown at once, as
// if it had just been written, and named in the band.
TEST_F(ChartWindowTest, FollowingStartsByShowingTheNewestSaveThere) {
  const std::vector<std::int32_t> newest = RisingScores(80, 1000, 200);
  enum class StartBy { Menu, CommandLine, LastRun };
  for (const StartBy start : {StartBy::Menu, StartBy::CommandLine, StartBy::LastRun}) {
    SCOPED_TRACE(static_cast<int>(start));
    const TempDir games;
    const fs::path saves = games.Path() / "Saves";
    fs::create_directories(saves / "Auto");
    const std::string older = Utf8FromPath(saves / "older.SAV");
    const std::string autosave = Utf8FromPath(saves / "Auto" / "Autosave.SAV");
    WriteBytes(older, SaveImage(RisingScores(50, 3000, 100)));
    WriteBytes(autosave, SaveImage(newest));
    fs::last_write_time(PathFromUtf8(older), fs::last_write_time(PathFromUtf8(autosave)) - std::chrono::seconds(60));
    settings = MemorySettings{};
    if (start == StartBy::LastRun) KeepRememberedViews(settings, Remembered(false, false, Utf8FromPath(saves)));
    if (start == StartBy::Menu) dialogs.folderAnswers.push_back(Utf8FromPath(saves));
    Start();
    if (start == StartBy::Menu) window->OnMenuCommand(Command::FollowSavesFolder);
    if (start == StartBy::CommandLine) window->StartFromCommandLine(ReadCommandLine({"--follow", Utf8FromPath(saves)}));
    view.RunEventLoop();
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(Document().SaveFile, autosave);
    EXPECT_EQ(NoteWithoutHint(), "Following " + Utf8FromPath(saves) + " - last loaded: " +
                                  Utf8FromPath(fs::path("Auto") / "Autosave.SAV"));
    ExpectPicture(ExpectedPicture(540, 540).Repainted(SeriesOf(newest), 30000, clBlack).Picture());
  }
}

// The band names the followed save loaded last only while the chart holds
// it: not once another save is opened or dropped, nor for a followed file
// that is not a save.
TEST_F(ChartWindowTest, TheBandNamesTheFollowedSaveOnlyWhileTheChartHoldsIt) {
  const TempDir games;
  const std::string saves = Utf8FromPath(games.Path());
  const std::string following = "Following " + saves;
  const std::string followed = Utf8FromPath(games.Path() / "game.SAV");
  const auto follow = [&] {
    Start();
    WriteBytes(followed, SaveImage({100, 200}));
    window->FollowFromCommandLine(saves);
    view.RunEventLoop();
    ASSERT_EQ(NoteWithoutHint(), following + " - last loaded: game.SAV");
  };
  follow();
  Open(Save("other.SAV", SaveImage({300, 400})), kRed);
  EXPECT_EQ(NoteWithoutHint(), following);

  follow();
  window->OnFilesDropped({Save("dropped.SAV", SaveImage({500, 600}))});
  view.RunEventLoop();
  EXPECT_EQ(NoteWithoutHint(), following);

  // A drop that loads nothing leaves the followed save in the chart, and named.
  const Bytes notes = {'n', 'o', 't', 'e', 's'};
  const Bytes notSave = ImplodeCompress(notes, 4);
  follow();
  window->OnFilesDropped({Save("notes.SAV", notSave)});
  view.RunEventLoop();
  EXPECT_EQ(NoteWithoutHint(), following + " - last loaded: game.SAV");

  Start();
  const TempDir other;
  window->FollowFromCommandLine(Utf8FromPath(other.Path()));
  view.RunEventLoop();
  WriteBytes(Utf8FromPath(other.Path() / "notes.SAV"), notSave);
  SettleAfterChange(notifier, timer, view);
  EXPECT_EQ(NoteWithoutHint(), "Following " + Utf8FromPath(other.Path()));
  EXPECT_TRUE(dialogs.messages.empty());
}

// Fitted, each followed save is the same game later: it takes the place of
// the followed save before it, while the saves opened stay drawn beside it.
TEST_F(ChartWindowTest, FittedAFollowedSaveTakesThePlaceOfTheFollowedSaveBeforeIt) {
  const TempDir games;
  Start();
  window->OnMenuCommand(Command::FitToGame);
  Open(Save("opened.SAV", SaveImage(RisingScores(80, 1000, 10))), kRed);
  window->FollowFromCommandLine(Utf8FromPath(games.Path()));
  view.RunEventLoop();
  for (const char* name : {"Autosave 1.SAV", "Autosave 2.SAV", "Autosave 3.SAV"}) {
    WriteBytes(Utf8FromPath(games.Path() / name), SaveImage(RisingScores(60, 500, 20)));
    SettleAfterChange(notifier, timer, view);
  }
  std::vector<std::string> named;
  for (const LegendEntry& entry : Margins().legend) named.push_back(entry.caption);
  EXPECT_EQ(named, (std::vector<std::string>{"opened.SAV", "Autosave 3.SAV"}));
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
  EXPECT_EQ(NoteWithoutHint(), following + " - Cannot follow '" + inside.string() + "': No space left on device.");
  WriteBytes(folder.File("game.SAV"), SaveImage({100, 200}));
  SettleAfterChange(notifier, timer, view);
  EXPECT_EQ(NoteWithoutHint(), following + " - Cannot follow '" + inside.string() +
                                "': No space left on device. - last loaded: game.SAV");
  EXPECT_TRUE(dialogs.messages.empty());
}

// What matters most comes first: the folder, what went wrong, the save loaded last.
TEST(FollowingNote, NamesTheFolderWhatWentWrongAndTheSaveLoadedLastFromTheFolderOn) {
  const fs::path folder = fs::path("games") / "Saves";
  const std::string following = "Following " + folder.string();
  const struct {
    std::string lastLoaded;
    std::vector<std::string> problems;
    std::string note;
  } cases[] = {
      {"", {}, following},
      {(folder / "Auto" / "a.SAV").string(), {}, following + " - last loaded: " + (fs::path("Auto") / "a.SAV").string()},
      {(fs::path("elsewhere") / "b.SAV").string(),
       {},
       following + " - last loaded: " + (fs::path("elsewhere") / "b.SAV").string()},
      {"", {"'c.SAV' is empty."}, following + " - 'c.SAV' is empty."},
      {(folder / "a.SAV").string(),
       {"Cannot follow 'x': Permission denied.", "'c.SAV' is empty."},
       following + " - Cannot follow 'x': Permission denied. 'c.SAV' is empty. - last loaded: a.SAV"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FollowingNote(folder.string(), c.lastLoaded, c.problems), c.note) << c.lastLoaded;
  }
}

}  // namespace
