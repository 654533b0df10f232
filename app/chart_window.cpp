#include "app/chart_window.h"

#include <exception>
#include <filesystem>

#include "app/file_drop.h"
#include "app/saves_folder.h"
#include "chart/fit_to_save.h"
#include "chart/max_score_text.h"
#include "chart/screen_chart.h"
#include "platform/drawing/raster_canvas.h"
#include "platform/utf8_path.h"
#include "save/load_save.h"

namespace {

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(PathFromUtf8(path), error);
}

std::string FolderOf(const std::string& fileName) { return Utf8FromPath(PathFromUtf8(fileName).parent_path()); }

}  // namespace

ChartWindow::ChartWindow(FormView& view, Dialogs& dialogs, RegistryStore& registry)
    : OpenDialog(dialogs),
      ColorDialog(dialogs),
      SaveChartDialog(dialogs),
      view_(view),
      dialogs_(dialogs),
      registry_(registry) {
  OpenDialog.Filter = "Civ III Save (.SAV)|*.SAV";
  SaveChartDialog.Filter = "PNG image (.png)|*.png|SVG drawing (.svg)|*.svg";
}

void ChartWindow::UsePlatformParts(FolderChangeNotifier& notifier, OneShotTimer& timer, Clipboard& clipboard) {
  follower_ = std::make_unique<SavesFolderFollower>(
      notifier, timer, [this](const std::string& fileName, bool) { return LoadFollowedSave(fileName); });
  clipboard_ = &clipboard;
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

void ChartWindow::OnFollowSavesFolderClicked() { Raise(&ChartWindow::FollowSavesFolderClick); }

void ChartWindow::OnSaveChartAsClicked() { Raise(&ChartWindow::SaveChartAsClick); }

void ChartWindow::OnCopyChartClicked() { Raise(&ChartWindow::CopyChartClick); }

void ChartWindow::OnFilesDropped(const std::vector<std::string>& fileNames) {
  Raise([this, &fileNames] { FilesDropped(fileNames); });
}

void ChartWindow::OpenFromCommandLine(const std::string& fileName) {
  view_.Post([this, fileName] {
    OpenDialog.FileName = fileName;
    Raise(&ChartWindow::LoadSaveFile);
    Raise(&ChartWindow::FormPaint);
  });
}

void ChartWindow::FollowFromCommandLine(const std::string& folder) {
  view_.Post([this, folder] { Raise([this, &folder] { StartFollowing(folder); }); });
}

void ChartWindow::StartFromCommandLine(const CommandLine& line) {
  if (line.save) OpenFromCommandLine(*line.save);
  if (line.followFolder) FollowFromCommandLine(*line.followFolder);
  if (line.problems.empty()) return;
  std::string text;
  for (const std::string& problem : line.problems) text += (text.empty() ? "" : "\n") + problem;
  view_.Post([this, text] { dialogs_.ShowMessage(text); });
}

void ChartWindow::Raise(void (ChartWindow::*handler)()) {
  Raise([this, handler] { (this->*handler)(); });
}

void ChartWindow::Raise(const std::function<void()>& handler) {
  try {
    handler();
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
  export_.Restart(view_.ClientWidth(), view_.ClientHeight());
  Raise(&ChartWindow::FormPaint);
  RasterCanvas canvas(picture);
  PaintPlotFrameOnScreen(canvas, view_.ClientWidth(), view_.ClientHeight(), ScreenScale(view_.PixelRatio()));
  PaintPlotFrameOnScreen(export_.Drawing(), view_.ClientWidth(), view_.ClientHeight(), ScreenScale(1));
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
// the All Players view: into the picture at the screen's resolution, and in
// units into the drawing kept for export.
void ChartWindow::FormPaint() {
  RasterCanvas canvas(view_.Picture());
  const auto paint = [this](Canvas& target, const ScreenScale& scale) {
    if (Players.Showing()) {
      Players.Paint(Chart, target, view_.ClientWidth(), view_.ClientHeight(), ColorDialog.Color, scale);
    } else {
      PaintChartOnScreen(Chart, target, view_.ClientWidth(), view_.ClientHeight(), ColorDialog.Color, scale);
    }
  };
  paint(canvas, ScreenScale(view_.PixelRatio()));
  paint(export_.Drawing(), ScreenScale(1));
  view_.Update();
  UpdateBottomBand();
}

void ChartWindow::UpdateBottomBand() {
  const bool following = follower_ && follower_->Following();
  const std::string note = following ? FollowingNote(follower_->Folder(), lastFollowedSave_) : "";
  const BandContent band{note, Players.Legend(ColorDialog.Color)};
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

// Loads the chosen save into the series and draws it over the chart.
void ChartWindow::LoadSaveFile() {
  const LoadResult result = LoadIntoChart(OpenDialog.FileName);
  FormPaint();
  ReportLoad(result, OpenDialog.FileName);
}

LoadResult ChartWindow::LoadIntoChart(const std::string& fileName) {
  HistoryRecords records;
  CivilizationNames names;
  const LoadResult result = LoadSave(fileName, Chart.ScoreSeries, &records, &names);
  if (result.outcome == LoadOutcome::Loaded) Players.SaveLoaded(records.Read(), names);
  return result;
}

// A file that cannot be read is named in a message, unless no file was
// named; a file that is read but is not a save stays silent. A damaged save
// is drawn as far as it could be read, and then said to be damaged.
void ChartWindow::ReportLoad(const LoadResult& result, const std::string& fileName) {
  if (result.damaged) {
    dialogs_.ShowMessage(DescribeDamagedSave(fileName));
    return;
  }
  const bool silent =
      result.outcome == LoadOutcome::Loaded || result.outcome == LoadOutcome::NotASave || fileName.empty();
  if (!silent) dialogs_.ShowMessage(DescribeLoadFailure(result.outcome, fileName));
}

// --- Following a folder ---------------------------------------------------

void ChartWindow::FollowSavesFolderClick() {
  if (!follower_) return;
  if (follower_->Following()) {
    StopFollowing();
  } else if (const std::optional<std::string> folder = FolderToFollow()) {
    StartFollowing(*folder);
  }
}

std::optional<std::string> ChartWindow::FolderToFollow() {
  if (IsFolder(OpenDialog.InitialDir)) return OpenDialog.InitialDir;
  if (!OpenDialog.FileName.empty() && IsFolder(FolderOf(OpenDialog.FileName))) return FolderOf(OpenDialog.FileName);
  return dialogs_.ChooseFolder("Follow which folder of saves?", "");
}

// A folder that is not there is said so, and nothing is followed.
void ChartWindow::StartFollowing(const std::string& folder) {
  if (!follower_) return;
  if (!IsFolder(folder)) {
    dialogs_.ShowMessage("Cannot follow '" + folder + "': it is not a folder.");
    return;
  }
  lastFollowedSave_.clear();
  follower_->Start(folder);
  view_.SetChecked(MenuCheck::FollowSavesFolder, true);
  UpdateBottomBand();
}

void ChartWindow::StopFollowing() {
  follower_->Stop();
  lastFollowedSave_.clear();
  view_.SetChecked(MenuCheck::FollowSavesFolder, false);
  UpdateBottomBand();
}

// A file that cannot be opened or holds nothing yet is still being written
// (or held by the game): tried again later, without a message. Any other
// outcome is taken, and reported as Open reports it, once.
SavesFolderFollower::Taken ChartWindow::LoadFollowedSave(const std::string& fileName) {
  try {
    const LoadResult result = LoadIntoChart(fileName);
    if (result.outcome == LoadOutcome::CannotOpenFile || result.outcome == LoadOutcome::EmptyFile) {
      return SavesFolderFollower::Taken::NotYet;
    }
    OpenDialog.FileName = fileName;
    if (result.outcome == LoadOutcome::Loaded) lastFollowedSave_ = fileName;
    Invalidate();
    UpdateBottomBand();
    ReportLoad(result, fileName);
  } catch (const std::exception& error) {
    ShowExceptionBox(dialogs_, kApplicationTitle, error);
  }
  return SavesFolderFollower::Taken::Yes;
}

// --- The chart as a file --------------------------------------------------

// A name without either ending is written as PNG, with ".png" added. A file
// that cannot be written is named; nothing else changes.
void ChartWindow::SaveChartAsClick() {
  if (!SaveChartDialog.Execute()) return;
  if (!ChartFileTypeOf(SaveChartDialog.FileName)) SaveChartDialog.FileName += ".png";
  const std::string& fileName = SaveChartDialog.FileName;
  if (!export_.Write(fileName, view_.Picture(), view_.PixelRatio())) {
    dialogs_.ShowMessage("Cannot write '" + fileName + "'.");
  }
}

void ChartWindow::CopyChartClick() {
  if (!clipboard_) return;
  if (!clipboard_->SetImage(export_.ShownPicture(view_.Picture(), view_.PixelRatio()))) {
    dialogs_.ShowMessage("Cannot put the chart on the clipboard: another program holds it.");
  }
}

// --- Dropped files --------------------------------------------------------

// Each file in its colour, which becomes the current one as a choice in the
// colour dialog would: a repaint shows the last file in the colour it was drawn in.
void ChartWindow::FilesDropped(const std::vector<std::string>& fileNames) {
  const std::vector<Color> colors = DropColors(ColorDialog.Color, fileNames.size());
  for (std::size_t k = 0; k < fileNames.size(); ++k) {
    ColorDialog.Color = colors[k];
    OpenDialog.FileName = fileNames[k];
    LoadSaveFile();
    FormPaint();
  }
}
