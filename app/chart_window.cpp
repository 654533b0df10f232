#include "app/chart_window.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <limits>
#include <utility>
#include <variant>

#include "app/file_drop.h"
#include "app/saves_folder.h"
#include "app/remembered_views.h"
#include "chart/chart_export.h"
#include "chart/compose.h"
#include "chart/max_score_text.h"
#include "platform/drawing/raster_canvas.h"
#include "platform/utf8_path.h"

namespace {

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(PathFromUtf8(path), error);
}

std::string FolderOf(const std::string& fileName) { return Utf8FromPath(PathFromUtf8(fileName).parent_path()); }

}  // namespace

ChartWindow::ChartWindow(FormView& view, const PlatformParts& parts)
    : view_(view),
      dialogs_(parts.dialogs),
      registry_(parts.registry),
      clipboard_(parts.clipboard),
      settings_(parts.settings),
      OpenDialog(parts.dialogs),
      ColorDialog(parts.dialogs),
      SaveChartDialog(parts.dialogs),
      loads_(parts.tasks, parts.timer, [this] { shown_.KeepShownForNote(); }),
      following_(
          parts.notifier, parts.timer, loads_, [this](LoadedSave read) { TakeFollowedSave(std::move(read)); },
          [this] { shown_.UpdateMargins(); }),
      shown_(view, document_, [this] { return BandNote(); },
             [this](const std::function<void()>& handler) { Raise(handler); }) {
  OpenDialog.Filter = "Civ III Save (.SAV)|*.SAV";
  SaveChartDialog.Filter = "PNG image (.png)|*.png|SVG drawing (.svg)|*.svg";
}

// --- Events ---------------------------------------------------------------

// The first showing paints the whole window, whatever was drawn before.
void ChartWindow::OnShown() {
  if (!shownBefore_) shown_.Invalidate();
  shownBefore_ = true;
}

void ChartWindow::OnResized() { Raise(&ChartWindow::FormResize); }

// Typing a maximum turns the fitted view off first.
void ChartWindow::OnMemoChanged() {
  Raise([this] { SetFitToGame(false); });
  Raise(&ChartWindow::MemoMaxScoreChange);
}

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

void ChartWindow::OnFitToGameClicked() { Raise(&ChartWindow::FitToGameClick); }

void ChartWindow::OnScoreClicked() {
  Raise([this] { ChooseValue(RecordedValue::Score); });
}

void ChartWindow::OnCultureClicked() {
  Raise([this] { ChooseValue(RecordedValue::Culture); });
}

void ChartWindow::OnWholeGameClicked() { Raise(&ChartWindow::WholeGameClick); }

void ChartWindow::OnMenuCommand(Command command) {
  if (const std::optional<std::size_t> measure = MeasureOfCommand(command)) {
    Raise([this, &measure] { ChooseMeasure(Measures()[*measure]); });
    return;
  }
  (this->*MenuItemOf(command).event)();
}

// Over the plot area, the tip names the turn under the pointer and each
// line's values there; anywhere else, or where no line reaches, none.
void ChartWindow::OnPointerMoved(int x, int y) {
  const PlotLayout& layout = document_.Shown.layout;
  const Rect plot = layout.PlotArea();
  std::optional<ValueTip> tip;
  const bool inside = x >= plot.left && x < plot.left + plot.width && y >= plot.top && y < plot.top + plot.height;
  if (inside && (document_.FitShown() || document_.Chart.MaxScore > 0)) {
    const std::optional<FittedScales> fit = document_.FitShown();
    const ChartAxes axes = fit ? FittedAxes(layout, *fit) : layout.Axes();
    const std::vector<ShownLine> lines = document_.LinesShown();
    tip = ValueTipAt(axes.TurnAt(x), lines, *document_.Plotted);
  }
  if (tip && !tip->rows.empty()) {
    view_.ShowTip(TipText(*tip), TipRichText(*tip), {x, y});
    tipShown_ = true;
  } else {
    OnPointerLeft();
  }
}

namespace {

// A drag shorter than this is a click, not a zoom.
constexpr int kShortestDrag = 4;

bool InPlotArea(const PlotLayout& layout, int x, int y) {
  const Rect plot = layout.PlotArea();
  return x >= plot.left && x < plot.left + plot.width && y >= plot.top && y < plot.top + plot.height;
}

}  // namespace

void ChartWindow::OnPointerPressed(int x, int y) {
  dragFrom_.reset();
  if (!document_.SeriesFile().empty() && InPlotArea(document_.Shown.layout, x, y)) dragFrom_ = x;
}

// The turns under the drag's ends, in the scales shown, become the zoom.
void ChartWindow::OnPointerReleased(int x, int) {
  if (!dragFrom_) return;
  const int from = std::min(*dragFrom_, x);
  const int to = std::max(*dragFrom_, x);
  dragFrom_.reset();
  if (to - from < kShortestDrag) return;
  Raise([this, from, to] {
    const PlotLayout& layout = document_.Shown.layout;
    const std::optional<FittedScales> fit = document_.FitShown();
    const ChartAxes axes = fit ? FittedAxes(layout, *fit) : layout.Axes();
    const std::int32_t first = std::max(0, axes.TurnAt(from));
    const std::int32_t last = axes.TurnAt(to);
    if (last <= first) return;
    document_.Zoom = TurnRange{first, last};
    Refit();
    shown_.Invalidate();
  });
}

void ChartWindow::OnDoubleClicked() { Raise(&ChartWindow::WholeGameClick); }

void ChartWindow::OnEscapePressed() {
  Raise(loads_.Busy() || !toDraw_.empty() ? &ChartWindow::StopLoading : &ChartWindow::WholeGameClick);
}

void ChartWindow::OnPointerLeft() {
  if (tipShown_) view_.HideTip();
  tipShown_ = false;
}

void ChartWindow::OnFollowSavesFolderClicked() { Raise(&ChartWindow::FollowSavesFolderClick); }

void ChartWindow::OnSaveChartAsClicked() { Raise(&ChartWindow::SaveChartAsClick); }

void ChartWindow::OnCopyChartClicked() { Raise(&ChartWindow::CopyChartClick); }

void ChartWindow::OnFilesDropped(const std::vector<std::string>& fileNames) {
  Raise([this, &fileNames] { FilesDropped(fileNames); });
}

void ChartWindow::OpenFromCommandLine(const std::string& fileName) {
  view_.Post([this, fileName] { Raise([this, &fileName] { LoadAndDraw({{fileName, document_.SaveColor}}); }); });
}

void ChartWindow::FollowFromCommandLine(const std::string& folder) {
  followsFromCommandLine_ = true;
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

// --- Handlers -------------------------------------------------------------

void ChartWindow::FormCreate() {
  LocateSavesFolder();
  document_.Chart.MaxScore = 30000;
  SetMemoText(std::to_string(document_.Chart.MaxScore));  // runs MemoMaxScoreChange at once
  view_.SetMaxLabel(std::to_string(document_.Chart.MaxScore));
  shown_.Invalidate();
  FillReferenceCurve();
  FormPaint();
  TakeUpViews();
}

void ChartWindow::SetMemoText(const std::string& text) {
  if (text == view_.MemoText()) return;
  view_.SetMemoText(text);
  MemoMaxScoreChange();
}

// Draws the grid and the score series, or the current save's players in
// the All Players view, over what the client area shows, for the client
// area as it is now.
void ChartWindow::FormPaint() { shown_.PaintNow(); }

void ChartWindow::FormResize() {
  shown_.Invalidate();
  FormPaint();
}

void ChartWindow::MemoMaxScoreChange() {
  document_.Chart.MaxScore = MaxScoreFromText(view_.MemoText());
  view_.SetMaxLabel(std::to_string(document_.Chart.MaxScore));
  shown_.Invalidate();
  FillReferenceCurve();
  FormPaint();
}

void ChartWindow::MemoMaxScoreEnter() { view_.SelectAllOfMemo(); }

void ChartWindow::ButtonClearClick() {
  SetFitToGame(false);
  shown_.Invalidate();
  FillReferenceCurve();
  FormPaint();
}

void ChartWindow::ExitClick() { view_.Close(); }

void ChartWindow::FillReferenceCurve() { document_.ShowReferenceCurve(); }

// Switches the All Players view and repaints in full; fitted, all the
// players' lines are fitted together.
void ChartWindow::AllPlayersClick() {
  document_.AllPlayers = !document_.AllPlayers;
  view_.SetChecked(Command::AllPlayers, document_.AllPlayers);
  KeepViews();
  Refit();
  shown_.Invalidate();
}

void ChartWindow::FitToGameClick() { SetFitToGame(!document_.FitToGame); }

void ChartWindow::ChooseValue(RecordedValue value) {
  document_.Value = value;
  ShowViewChecks();
  KeepViews();
  Refit();
  shown_.Invalidate();
}

// Cancelling the smoothing's question keeps the measure shown.
void ChartWindow::ChooseMeasure(const Measure& measure) {
  if (measure.key == "smooth") {
    const std::optional<int> turns = dialogs_.AskNumber("Smooth over how many turns?", document_.SmoothedTurns,
                                                         kFewestSmoothedTurns, kMostSmoothedTurns);
    if (!turns) {
      ShowViewChecks();
      return;
    }
    document_.SmoothedTurns = *turns;
  }
  document_.Plotted = &measure;
  if (measure.key == "share" && !document_.AllPlayers) {
    document_.AllPlayers = true;
    view_.SetChecked(Command::AllPlayers, true);
  }
  ShowViewChecks();
  KeepViews();
  Refit();
  shown_.Invalidate();
}

void ChartWindow::ShowViewChecks() {
  view_.SetChecked(Command::Score, document_.Value == RecordedValue::Score);
  view_.SetChecked(Command::Culture, document_.Value == RecordedValue::Culture);
  for (std::size_t k = 0; k < Measures().size(); ++k) {
    view_.SetChecked(MeasureCommand(k), document_.Plotted == &Measures()[k]);
  }
}

// The zoom goes: the whole game shows again.
void ChartWindow::WholeGameClick() {
  if (!document_.Zoom) return;
  document_.Zoom.reset();
  Refit();
  shown_.Invalidate();
}

// Turned on, the view fits the save drawn and repaints in full; before any
// save is drawn only the check mark changes. Turned off, the save's lines
// are drawn again at the fitted maximum over 540 turns.
void ChartWindow::SetFitToGame(bool on) {
  if (on == document_.FitToGame) return;
  document_.FitToGame = on;
  if (!on) document_.ForgetEarlierSaves();
  view_.SetChecked(Command::FitToGame, on);
  KeepViews();
  if (Refit() || (!on && !document_.SeriesFile().empty())) {
    shown_.Invalidate();
    FormPaint();
  }
}

// The maximum score goes into the memo without its change handler, which
// would bring back the reference curve. A fitted top beyond what a maximum
// score holds shows as the largest one.
bool ChartWindow::Refit() {
  const std::optional<FittedScales> fit =
      document_.FitToGame || document_.Zoom ? document_.FitShown() : std::optional<FittedScales>();
  if (!fit) return false;
  document_.Chart.MaxScore =
      static_cast<std::int32_t>(std::min<std::int64_t>(fit->scores.top, std::numeric_limits<std::int32_t>::max()));
  view_.SetMemoText(std::to_string(document_.Chart.MaxScore));
  view_.SetMaxLabel(std::to_string(document_.Chart.MaxScore));
  return true;
}

void ChartWindow::KeepViews() {
  RememberedViews views;
  views.allPlayers = document_.AllPlayers;
  views.fitToGame = document_.FitToGame;
  views.culture = document_.Value == RecordedValue::Culture;
  views.measure = std::string(document_.Plotted->key);
  views.smoothedTurns = document_.SmoothedTurns;
  if (following_.On()) views.followedFolder = following_.Folder();
  KeepRememberedViews(settings_, views);
}

// The views kept by the last run come back checked; the folder it followed
// is followed again once the event loop runs, unless the command line names
// one. Nothing else comes back: the start is always the same.
void ChartWindow::TakeUpViews() {
  const RememberedViews views = ReadRememberedViews(settings_);
  document_.AllPlayers = views.allPlayers;
  view_.SetChecked(Command::AllPlayers, views.allPlayers);
  document_.FitToGame = views.fitToGame;
  view_.SetChecked(Command::FitToGame, views.fitToGame);
  document_.Value = views.culture ? RecordedValue::Culture : RecordedValue::Score;
  if (const Measure* measure = MeasureOfKey(views.measure)) document_.Plotted = measure;
  document_.SmoothedTurns = std::clamp(views.smoothedTurns, kFewestSmoothedTurns, kMostSmoothedTurns);
  ShowViewChecks();
  if (views.followedFolder) {
    view_.Post([this, folder = *views.followedFolder] {
      if (!followsFromCommandLine_ && !following_.On() && IsFolder(folder)) {
        Raise([this, &folder] { StartFollowing(folder); });
      }
    });
  }
}

void ChartWindow::LocateSavesFolder() {
  LookUpSavesFolder(
      registry_, [this](const std::string& text) { dialogs_.ShowMessage(text); }, OpenDialog.InitialDir);
}

// Cancel in either dialog does not stop the command: the file chosen
// before (if any) is read again, in the colour chosen before. What was
// loading stops at once, and the choices count once the save is read.
void ChartWindow::OpenClick() {
  StopLoading();
  SaveToDraw save{document_.SaveFile, document_.SaveColor};
  if (const std::optional<std::string> file = OpenDialog.Execute(save.file)) save.file = *file;
  if (const std::optional<Color> color = ColorDialog.Execute(save.color)) save.color = *color;
  LoadAndDraw({save});
}

void ChartWindow::LoadAndDraw(std::vector<SaveToDraw> saves) {
  toDraw_.assign(saves.begin(), saves.end());
  LoadNextToDraw();
}

void ChartWindow::LoadNextToDraw() {
  if (toDraw_.empty()) return;
  const SaveToDraw save = toDraw_.front();
  toDraw_.pop_front();
  loads_.Start(save.file, [this, save](const BackgroundLoad::Read& read) {
    Raise([this, &save, &read] { DrawLoaded(save, read()); });
    LoadNextToDraw();
  });
}

void ChartWindow::DrawLoaded(const SaveToDraw& save, LoadedSave read) {
  document_.SaveColor = save.color;
  document_.SaveFile = save.file;
  LoadSaveFile(std::move(read));
  FormPaint();
}

void ChartWindow::StopLoading() {
  toDraw_.clear();
  loads_.Cancel();
}

// The band tells how far a long load has come, else what following says.
std::string ChartWindow::BandNote() const {
  std::string note = loads_.Note();
  return note.empty() ? following_.BandNote() : note;
}

// Takes the chosen save, read, into the series and draws it over the chart.
void ChartWindow::LoadSaveFile(LoadedSave read) {
  const LoadResult result = LoadIntoChart(std::move(read));
  FormPaint();
  ReportLoad(result, document_.SaveFile);
}

// A save loaded this way is no followed save.
LoadResult ChartWindow::LoadIntoChart(LoadedSave read) {
  const LoadResult result = read.result;
  if (read.Loaded()) following_.OtherSaveLoaded();
  TakeIntoChart(std::move(read));
  return result;
}

// Fitted, a save drawn takes the scales of its own lines: the whole
// client area is repainted at them.
void ChartWindow::TakeIntoChart(LoadedSave read) {
  if (!read.Loaded()) return;
  document_.TakeSave(std::move(read));
  if (Refit()) shown_.Invalidate();
}

// A file that cannot be read is named in a message, unless no file was
// named; a file that is read but is not a save stays silent. A damaged save
// is drawn as far as it could be read, and then said to be damaged.
void ChartWindow::ReportLoad(const LoadResult& result, const std::string& fileName) {
  if (result.damaged) {
    dialogs_.ShowMessage(DescribeDamagedSave(result, fileName));
    return;
  }
  const bool silent =
      result.outcome == LoadOutcome::Loaded || result.outcome == LoadOutcome::NotASave || fileName.empty();
  if (!silent) dialogs_.ShowMessage(DescribeLoadFailure(result, fileName));
}

// --- Following a folder ---------------------------------------------------

void ChartWindow::FollowSavesFolderClick() {
  if (following_.On()) {
    StopFollowing();
  } else if (const std::optional<std::string> folder = FolderToFollow()) {
    StartFollowing(*folder);
  }
}

std::optional<std::string> ChartWindow::FolderToFollow() {
  if (IsFolder(OpenDialog.InitialDir)) return OpenDialog.InitialDir;
  if (!document_.SaveFile.empty() && IsFolder(FolderOf(document_.SaveFile))) return FolderOf(document_.SaveFile);
  return dialogs_.ChooseFolder("Follow which folder of saves?", "");
}

// A folder that is not there is said so, and nothing is followed.
void ChartWindow::StartFollowing(const std::string& folder) {
  if (!IsFolder(folder)) {
    dialogs_.ShowMessage("Cannot follow '" + folder + "': it is not a folder.");
    return;
  }
  following_.Start(folder);
  view_.SetChecked(Command::FollowSavesFolder, true);
  KeepViews();
  shown_.UpdateMargins();
}

void ChartWindow::StopFollowing() {
  following_.Stop();
  view_.SetChecked(Command::FollowSavesFolder, false);
  KeepViews();
  shown_.UpdateMargins();
}

// Fitted, it takes the scales of its own lines; loaded, it is shown alone.
void ChartWindow::TakeFollowedSave(LoadedSave read) {
  document_.SaveFile = read.path;
  const bool loaded = read.Loaded();
  TakeIntoChart(std::move(read));
  if (loaded) shown_.Invalidate();
}

// --- The chart as a file --------------------------------------------------

// A name without either ending is written as PNG, with ".png" added. A file
// that cannot be written is named with the system's reason, and stays as it
// was; nothing else changes.
void ChartWindow::SaveChartAsClick() {
  SuggestChartFileName();
  if (!SaveChartDialog.Execute()) return;
  if (!ChartFileTypeOf(SaveChartDialog.FileName)) SaveChartDialog.FileName += ".png";
  const std::string& fileName = SaveChartDialog.FileName;
  const FileWriteResult written = WriteChart(fileName, document_.Shown, view_.PixelRatio());
  if (!written) dialogs_.ShowMessage(DescribeWriteFailure(fileName, written));
}

// The dialog offers the name of the chart shown, in the folder a chart was
// saved in last, or else beside the save.
void ChartWindow::SuggestChartFileName() {
  const std::string name = document_.ChartFileName();
  if (name.empty()) return;
  const std::string folder =
      SaveChartDialog.FileName.empty() ? FolderOf(document_.SeriesFile()) : FolderOf(SaveChartDialog.FileName);
  SaveChartDialog.FileName = Utf8FromPath(PathFromUtf8(folder) / PathFromUtf8(name));
}

void ChartWindow::CopyChartClick() {
  if (!clipboard_.SetImage(ShownPicture(document_.Shown, view_.PixelRatio()))) {
    dialogs_.ShowMessage("Cannot put the chart on the clipboard: another program holds it.");
  }
}

// --- Dropped files --------------------------------------------------------

// Each file in its colour, which becomes the current one as a choice in the
// colour dialog would: a repaint shows the last file in the colour it was drawn in.
void ChartWindow::FilesDropped(const std::vector<std::string>& fileNames) {
  const std::vector<Color> colors = DropColors(document_.SaveColor, fileNames.size(), document_.SeriesFile().empty());
  std::vector<SaveToDraw> saves;
  for (std::size_t k = 0; k < fileNames.size(); ++k) saves.push_back({fileNames[k], colors[k]});
  LoadAndDraw(std::move(saves));
}
