#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/background_load.h"
#include "app/chart_files.h"
#include "app/chart_document.h"
#include "app/command_line.h"
#include "app/form_view.h"
#include "app/following.h"
#include "app/shown_chart.h"
#include "app/view_commands.h"
#include "platform/clipboard/clipboard.h"
#include "platform/dialogs/dialogs.h"
#include "platform/registry/registry_store.h"
#include "platform/settings/settings_store.h"
#include "platform/tasks/task_runner.h"
#include "platform/watch/folder_change_notifier.h"
#include "platform/watch/one_shot_timer.h"
#include "program_info.h"
#include "save/loaded_save.h"

// The controls that take the keyboard focus; everything else is Other.
enum class FocusTarget { Memo, Clear, Other };

// The platform's parts that the window asks and is told through: its
// dialogs, the registry, change notifications of folders with a timer (for
// following a folder), the runner that loads saves away from the window's
// thread, the clipboard and the settings it keeps its views in between runs.
// A front end makes them before the window, and they outlive it.
struct PlatformParts {
  Dialogs& dialogs;
  RegistryStore& registry;
  FolderChangeNotifier& notifier;
  OneShotTimer& timer;
  TaskRunner& tasks;
  Clipboard& clipboard;
  SettingsStore& settings;
};

// The program's one window, whatever toolkit shows it: its state (the
// document, the dialogs and the focus) and its answer to every event. A front
// end (FormView) shows the controls and the picture and reports the events.
//
// The On... calls are the events as the toolkit raises them: each runs the
// handler of the form's name behind it, and an exception that escapes it is
// shown in the error box while the program goes on.
class ChartWindow {
 public:
  ChartWindow(FormView& view, const PlatformParts& parts);
  ChartWindow(const ChartWindow&) = delete;
  ChartWindow& operator=(const ChartWindow&) = delete;

  // Runs once, when the window and its controls are built and before it is
  // first shown. An exception that escapes it passes to the caller.
  void FormCreate();

  void OnShown();
  void OnResized();
  void OnMemoChanged();
  void OnFocusMoved(FocusTarget now);
  void OnClearClicked();
  void OnOpenClicked();
  void OnExitClicked();
  // A menu item chosen.
  void OnMenuCommand(Command command);
  // The pointer moved to (x, y), in units of the client area, or left it.
  void OnPointerMoved(int x, int y);
  void OnPointerLeft();
  // A drag across the plot area, from the press to the release, zooms to
  // those turns; a double-click or Esc shows the whole game again.
  void OnPointerPressed(int x, int y);
  void OnPointerReleased(int x, int y);
  void OnDoubleClicked();
  // Esc stops the loading of saves, if any; else it shows the whole game.
  void OnEscapePressed();
  // Files dropped on the window, loaded as the file given at start is, each
  // further one in another colour.
  void OnFilesDropped(const std::vector<std::string>& fileNames);
  // Opens the file as the Open command does, without its two dialogs, once
  // the event loop runs: after the first full paint, which creating the
  // window has queued. The open dialog offers the file next.
  void OpenFromCommandLine(const std::string& fileName);
  // Starts following the folder once the event loop runs.
  void FollowFromCommandLine(const std::string& folder);
  // What the program was started with: the save to open, the folder to
  // follow, and a message for what was left out.
  void StartFromCommandLine(const CommandLine& line);

  // Whether a save is being loaded, or saves wait to be.
  bool Loading() const { return loads_.Busy(); }

  // Whether the picture holds what the program was started with: the save
  // given at start drawn (or found unreadable), or none given. A front end
  // runs its events until then, for this long at most, before it first
  // shows the window, so that the first frame a player sees holds the save.
  bool StartDrawn() const { return !startPosted_ && !loads_.Busy(); }
  static constexpr int kLongestStartMilliseconds = 1000;

  // What the window shows and works on, and the scene the client area
  // shows, to be read.
  const ChartDocument& Document() const { return document_; }
  const ChartScene& Shown() const { return shown_.Scene(); }

 private:
  // The handlers.
  void FormPaint();
  void FormResize();
  void MemoMaxScoreChange();
  void MemoMaxScoreEnter();
  void ButtonClearClick();
  void ExitClick();
  void OpenClick();
  void LoadSaveFile(LoadedSave read);
  void FillReferenceCurve();
  void LocateSavesFolder();
  // The views and the followed folder, kept for the next run.
  void KeepViews();
  // The views and the folder kept by the last run, taken up at start.
  void TakeUpViews();
  void MenuCommand(Command command);
  void SetMaxScore(std::int32_t maxScore);
  void FollowSavesFolderClick();
  void FilesDropped(const std::vector<std::string>& fileNames);
  // Stops the loading of saves, the one under way and those waiting, for
  // the saves asked for next.
  void StopLoading();
  // What the band's note says now.
  std::string BandNote() const;

  // Sets the memo's text; a memo raises its change event whenever its text
  // changes, so the change handler runs at once, nested.
  void SetMemoText(const std::string& text);
  void Raise(void (ChartWindow::*handler)());
  void Raise(const std::function<void()>& handler);

  // A save to be loaded and drawn, in its colour.
  struct SaveToDraw {
    std::string file;
    Color color;
  };
  // Loads the saves one after the other in the background, stopping any
  // loading under way, and draws each as it comes, as Open does.
  void LoadAndDraw(const std::vector<SaveToDraw>& saves);
  // A save read in the background becomes the chosen one, in its colour,
  // and is drawn over the chart.
  void DrawLoaded(const SaveToDraw& save, LoadedSave read);
  // Loads a save read into the series and the players' view, without drawing.
  LoadResult LoadIntoChart(LoadedSave read);
  // A save read and loaded becomes the chart's: its series and its players.
  void TakeIntoChart(LoadedSave read, DrawnPart part);
  // Names a file that could not be read, unless it is no save or no file was named.
  void ReportLoad(const LoadResult& result, const std::string& fileName);
  // The folder to follow: the game's saves, else the folder of the save
  // opened last, else one the user picks. Nothing when cancelled.
  std::optional<std::string> FolderToFollow();
  void StartFollowing(const std::string& folder);
  void StopFollowing();
  // A save of the followed folder, taken as Open loads it, without the
  // dialogs, and shown alone by a full repaint.
  void TakeFollowedSave(LoadedSave read);

  FormView& view_;
  Dialogs& dialogs_;
  RegistryStore& registry_;
  SettingsStore& settings_;
  TOpenDialog OpenDialog;
  TColorDialog ColorDialog;
  ChartDocument document_;
  BackgroundLoad loads_;
  Following following_;
  FocusTarget activeControl_ = FocusTarget::Other;  // the control that last held the focus
  bool shownBefore_ = false;
  bool startPosted_ = false;  // the save given at start waits for the event loop
  bool tipShown_ = false;
  std::optional<int> dragFrom_;  // where a drag across the plot area started
  ShownChart shown_;  // after the following: it reads the note, which needs it
  ViewCommands views_;
  ChartFiles files_;
  // The folder to follow from the start, when the command line names none.
  bool followsFromCommandLine_ = false;
};
