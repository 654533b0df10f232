#include "app/chart_window.h"

#include <exception>

#include "app/saves_folder.h"
#include "chart/fit_to_save.h"
#include "chart/max_score_text.h"
#include "chart/screen_chart.h"
#include "platform/drawing/raster_canvas.h"
#include "save/load_save.h"

ChartWindow::ChartWindow(FormView& view, Dialogs& dialogs, RegistryStore& registry)
    : OpenDialog(dialogs), ColorDialog(dialogs), view_(view), dialogs_(dialogs), registry_(registry) {
  OpenDialog.Filter = "Civ III Save (.SAV)|*.SAV";
}

// --- Events ---------------------------------------------------------------

// The first showing paints the whole window, whatever was drawn before.
void ChartWindow::OnShown() {
  if (!shownBefore_) Invalidate();
  shownBefore_ = true;
}

void ChartWindow::OnResized() { Raise(&ChartWindow::FormResize); }

void ChartWindow::OnMemoChanged() { Raise(&ChartWindow::MemoMaxScoreChange); }

// The memo's enter and exit events follow the form's active control: they
// run when the focus moves between the memo and "Clear", or first comes to
// the memo, but not when the whole window loses or regains the focus.
void ChartWindow::OnFocusMoved(FocusTarget now) {
  if (now == FocusTarget::Other || now == activeControl_) return;
  const FocusTarget previous = activeControl_;
  activeControl_ = now;
  if (previous == FocusTarget::Memo) Raise(&ChartWindow::MemoMaxScoreChange);
  if (now == FocusTarget::Memo) Raise(&ChartWindow::MemoMaxScoreEnter);
}

void ChartWindow::OnClearClicked() { Raise(&ChartWindow::ButtonClearClick); }

void ChartWindow::OnOpenClicked() { Raise(&ChartWindow::OpenClick); }

void ChartWindow::OnExitClicked() { Raise(&ChartWindow::ExitClick); }

void ChartWindow::OnAllPlayersClicked() { Raise(&ChartWindow::AllPlayersClick); }

void ChartWindow::OnFitToSaveClicked() { Raise(&ChartWindow::FitToSaveClick); }

void ChartWindow::OpenFromCommandLine(const std::string& fileName) {
  view_.Post([this, fileName] {
    OpenDialog.FileName = fileName;
    Raise(&ChartWindow::LoadSaveFile);
    Raise(&ChartWindow::FormPaint);
  });
}

void ChartWindow::Raise(void (ChartWindow::*handler)()) {
  try {
    (this->*handler)();
  } catch (const std::exception& error) {
    ShowExceptionBox(dialogs_, kApplicationTitle, error);
  }
}

// --- Drawing --------------------------------------------------------------

void ChartWindow::Invalidate() {
  if (repaintQueued_) return;
  repaintQueued_ = true;
  view_.Post([this] { RepaintInFull(); });
}

void ChartWindow::RepaintInFull() {
  repaintQueued_ = false;
  Image& picture = view_.Picture();
  picture.FillRect({0, 0, picture.Width(), picture.Height()}, clWindow);
  Raise(&ChartWindow::FormPaint);
  RasterCanvas canvas(picture);
  PaintPlotFrameOnScreen(canvas, view_.ClientWidth(), view_.ClientHeight(), ScreenScale(view_.PixelRatio()));
  view_.Update();
}

// --- Handlers -------------------------------------------------------------

void ChartWindow::FormCreate() {
  LocateSavesFolder();
  Chart.MaxScore = 30000;
  SetMemoText(std::to_string(Chart.MaxScore));  // runs MemoMaxScoreChange at once
  view_.SetMaxLabel(std::to_string(Chart.MaxScore));
  Invalidate();
  FillReferenceCurve();
  FormPaint();
}

void ChartWindow::SetMemoText(const std::string& text) {
  if (text == view_.MemoText()) return;
  view_.SetMemoText(text);
  MemoMaxScoreChange();
}

// Draws the grid and the score series, or the current save's players in
// the All Players view.
void ChartWindow::FormPaint() {
  RasterCanvas canvas(view_.Picture());
  const ScreenScale scale(view_.PixelRatio());
  if (Players.Showing()) {
    Players.Paint(Chart, canvas, view_.ClientWidth(), view_.ClientHeight(), ColorDialog.Color, scale);
  } else {
    PaintChartOnScreen(Chart, canvas, view_.ClientWidth(), view_.ClientHeight(), ColorDialog.Color, scale);
  }
  view_.Update();
  UpdateBottomBand();
}

void ChartWindow::UpdateBottomBand() {
  const BandContent band{"", Players.Legend(ColorDialog.Color)};
  if (band == band_) return;
  band_ = band;
  view_.ShowInBottomBand(band_);
}

void ChartWindow::FormResize() {
  Invalidate();
  FormPaint();
}

void ChartWindow::MemoMaxScoreChange() {
  Chart.MaxScore = MaxScoreFromText(view_.MemoText());
  view_.SetMaxLabel(std::to_string(Chart.MaxScore));
  Invalidate();
  FillReferenceCurve();
  FormPaint();
}

void ChartWindow::MemoMaxScoreEnter() { view_.SelectAllOfMemo(); }

void ChartWindow::ButtonClearClick() {
  Invalidate();
  FillReferenceCurve();
  FormPaint();
}

void ChartWindow::ExitClick() { view_.Close(); }

// The reference curve replaces a loaded save's history, unless there is no scale to draw it at.
void ChartWindow::FillReferenceCurve() {
  if (Chart.MaxScore > 0) Players.SaveReplaced();
  ::FillReferenceCurve(Chart);
}

// Switches the All Players view and repaints in full.
void ChartWindow::AllPlayersClick() {
  Players.SetOn(!Players.On());
  view_.SetChecked(MenuCheck::AllPlayers, Players.On());
  Invalidate();
}

// Scales the chart to the lines of the current save: the maximum score goes
// into the memo without its change handler, which would bring back the
// reference curve, and the save's lines are drawn again at the new scale.
void ChartWindow::FitToSaveClick() {
  if (!Players.HasSave()) return;
  const std::optional<std::int32_t> fitted = FitToSave(Players.LinesDrawn(Chart.ScoreSeries));
  if (!fitted) return;
  Chart.MaxScore = *fitted;
  view_.SetMemoText(std::to_string(Chart.MaxScore));
  view_.SetMaxLabel(std::to_string(Chart.MaxScore));
  Invalidate();
  FormPaint();
}

void ChartWindow::LocateSavesFolder() {
  ::LocateSavesFolder(
      registry_, [this](const std::string& text) { dialogs_.ShowMessage(text); }, OpenDialog.InitialDir);
}

// Cancel in either dialog does not stop the command: the file chosen
// before (if any) is read again, in the colour chosen before.
void ChartWindow::OpenClick() {
  OpenDialog.Execute();
  ColorDialog.Execute();
  LoadSaveFile();
  FormPaint();
}

// Loads the chosen save into the series and draws it over the chart. A
// file that cannot be read is named in a message, unless no file was ever
// chosen; a file that is read but is not a save stays silent. A damaged
// save is drawn as far as it could be read, and then said to be damaged.
void ChartWindow::LoadSaveFile() {
  HistoryRecords records;
  const LoadResult result = LoadSave(OpenDialog.FileName, Chart.ScoreSeries, &records);
  if (result.outcome == LoadOutcome::Loaded) Players.SaveLoaded(records.Read());
  FormPaint();
  if (result.damaged) {
    dialogs_.ShowMessage(DescribeDamagedSave(OpenDialog.FileName));
    return;
  }
  const bool silent = result.outcome == LoadOutcome::Loaded || result.outcome == LoadOutcome::NotASave ||
                      OpenDialog.FileName.empty();
  if (!silent) dialogs_.ShowMessage(DescribeLoadFailure(result.outcome, OpenDialog.FileName));
}
