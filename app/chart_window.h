#pragma once

#include <string>

#include "app/form_view.h"
#include "app/players_view.h"
#include "chart/score_chart.h"
#include "platform/dialogs/dialogs.h"
#include "platform/registry/registry_store.h"

inline constexpr char kApplicationTitle[] = "Tallyscope";

// The controls that take the keyboard focus; everything else is Other.
enum class FocusTarget { Memo, Clear, Other };

// The program's one window, whatever toolkit shows it: its state (the chart,
// the two dialogs and the focus) and its answer to every event. A front end
// (FormView) shows the controls and the picture and reports the events.
//
// The handlers carry the form's names. The On... calls are the events as the
// toolkit raises them: each runs its handler, and an exception that escapes
// it is shown in the error box while the program goes on.
class ChartWindow {
 public:
  ChartWindow(FormView& view, Dialogs& dialogs, RegistryStore& registry);

  // The chart: ScoreSeries, GraphHeight, GraphWidth and MaxScore.
  ChartState Chart;
  TOpenDialog OpenDialog;
  TColorDialog ColorDialog;
  // The "All Players" view of the current save.
  PlayersView Players;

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
  void OnAllPlayersClicked();
  void OnFitToSaveClicked();
  // Opens the file as the Open command does, without its two dialogs, once
  // the event loop runs: after the first full paint, which creating and
  // showing the window have queued. The open dialog offers the file next.
  void OpenFromCommandLine(const std::string& fileName);

  // The handlers.
  void FormPaint();
  void FormResize();
  void MemoMaxScoreChange();
  void MemoMaxScoreEnter();
  void ButtonClearClick();
  void ExitClick();
  void OpenClick();
  void LoadSaveFile();
  void FillReferenceCurve();
  void LocateSavesFolder();
  void AllPlayersClick();
  void FitToSaveClick();

 private:
  // Sets the memo's text; a memo raises its change event whenever its text
  // changes, so the change handler runs at once, nested.
  void SetMemoText(const std::string& text);
  // Queues a full repaint for when the event loop next runs: the picture is
  // erased to the window colour, FormPaint draws it from the state of that
  // moment, and the plot area's lowered frame is painted over it.
  void Invalidate();
  void RepaintInFull();
  // Shows in the bottom band what goes with the lines drawn.
  void UpdateBottomBand();
  void Raise(void (ChartWindow::*handler)());

  FormView& view_;
  Dialogs& dialogs_;
  RegistryStore& registry_;
  FocusTarget activeControl_ = FocusTarget::Other;  // the control that last held the focus
  bool repaintQueued_ = false;
  bool shownBefore_ = false;
  BandContent band_;
};
