#pragma once

// The shared window through the test front end, for the tests of what it
// does: the platform's parts as tests script them, the events a toolkit
// would report, and the helpers that read what it then shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/chart_window.h"
#include "platform/clipboard/kept_clipboard.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/registry/memory_registry.h"
#include "platform/settings/memory_settings.h"
#include "platform/utf8_path.h"
#include "platform/watch/manual_folder_change_notifier.h"
#include "platform/tasks/manual_task_runner.h"
#include "platform/watch/manual_one_shot_timer.h"
#include "tests/support/expected_picture.h"
#include "tests/support/save_images.h"
#include "tests/support/test_files.h"
#include "tests/support/test_form_view.h"

inline constexpr Color kRed{200, 0, 0};
inline constexpr Color kBlue{0, 0, 200};

// Every pixel of the colour in the picture.
inline std::set<std::pair<int, int>> PixelsOf(const Image& picture, Color color) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.PixelAt(x, y) == color) pixels.insert({x, y});
    }
  }
  return pixels;
}

// Three players in 60 turns: player 1 in entry 0 with 100 points a turn,
// player 2 gone after two turns, player 3 in from turn 10 with 20000.
inline constexpr int kTurns = 60;
inline int ScoreOf(int player, int turn) {
  if (player == 1) return 100 * turn;
  if (player == 2) return turn < 2 ? 5000 : 0;
  return turn >= 10 ? 20000 : 0;
}

inline std::vector<TurnRecord> ThreePlayers() {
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
inline SeriesSlots PlayerSlots(int player) {
  SeriesSlots slots{};
  for (int turn = 0; turn < kTurns; ++turn) slots[turn] = ScoreOf(player, turn);
  return slots;
}

class ChartWindowTest : public testing::Test {
 protected:
  TestFormView view;
  ScriptedDialogs dialogs;
  MemoryRegistry registry;
  ManualFolderChangeNotifier notifier;
  ManualOneShotTimer timer;
  ManualTaskRunner tasks;  // runs each load at once unless a test holds it
  KeptClipboard clipboard;
  MemorySettings settings;
  TempDir folder;
  std::unique_ptr<ChartWindow> window;

  // Starts the window as a front end does: creates it, hands it the
  // platform's parts, opens the file it was given if any, sizes and shows
  // it, gives the memo the focus and lets the event loop run.
  void Start(const std::optional<std::string>& file = std::nullopt, RegistryStore* store = nullptr) {
    window = std::make_unique<ChartWindow>(view, PlatformParts{dialogs, store ? *store : registry, notifier, timer, tasks, clipboard, settings});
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
    std::filesystem::create_directories(PathFromUtf8(saves));
    return saves;
  }

  const ChartDocument& Document() const { return window->Document(); }
  // The layout of the client area at the last full repaint.
  const PlotLayout& LayoutShown() const { return window->Shown().layout; }
  // What the margins say, as the chart shown carries it.
  const MarginText& Margins() const { return window->Shown().text; }
  // The band's note without the hint that a save's lines lie too low.
  std::string NoteWithoutHint() const {
    const std::string& note = Margins().note;
    const std::size_t hint = note.find(" here reach");
    if (hint == std::string::npos) return note;
    const std::size_t before = note.rfind(" - ", hint);
    return before == std::string::npos ? std::string() : note.substr(0, before);
  }

  void ExpectPicture(const Image& expected) { EXPECT_EQ(FirstDifference(view.picture, expected), ""); }
};
