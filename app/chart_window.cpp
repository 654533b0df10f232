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
#include "chart/max_score_text.h"
#include "platform/drawing/raster_canvas.h"
#include "platform/utf8_path.h"

namespace {

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(PathFromUtf8(path), error);
}

std::string FolderOf(const std::string& fileName) { return Utf8FromPath(PathFromUtf8(fileName).parent_path()); }

// A drag shorter than this is a click, not a zoom.
constexpr int kShortestDrag = 4;

bool InPlotArea(const PlotLayout& layout, int x, int y) {
  const Rect plot = layout.PlotArea();
  return x >= plot.left && x < plot.left + plot.width && y >= plot.top && y < plot.top + plot.height;
}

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
      loads_(parts.tasks, parts.timer, [this] { shown_.Show(); }),
      following_(
          parts.notifier, parts.timer, loads_, [this](LoadedSave read) { TakeFollowedSave(std::move(read)); },
          [this] { shown_.Show(); }),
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
  Raise([this] { SetFitToGame(false, false); });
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
  const ChartScene& shown = shown_.Scene();
  const Figure& figure = *shown.figure;
  std::optional<ValueTip> tip;
  if (InPlotArea(shown.layout, x, y) && HasScale(figure)) {
    tip = ValueTipAt(AxesOf(shown.layout, figure).TurnAt(x), figure.tipLines, *figure.measure);
  }
  if (tip && !tip->rows.empty()) {
    view_.ShowTip(TipText(*tip), TipRichText(*tip), {x, y});
    tipShown_ = true;
  } else {
    OnPointerLeft();
  }
}

void ChartWindow::OnPointerPressed(int x, int y) {
  dragFrom_.reset();
  if (!document_.SeriesFile().empty() && InPlotArea(shown_.Scene().layout, x, y)) dragFrom_ = x;
}

// The turns under the drag's ends, in the scales shown, become the zoom.
void ChartWindow::OnPointerReleased(int x, int) {
  if (!dragFrom_) return;
  const int from = std::min(*dragFrom_, x);
  const int to = std::max(*dragFrom_, x);
  dragFrom_.reset();
  if (to - from < kShortestDrag) return;
  Raise([this, from, to] {
    const ChartScene& shown = shown_.Scene();
    const ChartAxes axes = AxesOf(shown.layout, *shown.figure);
    const std::int32_t first = std::max(0, axes.TurnAt(from));
    const std::int32_t last = axes.TurnAt(to);
    if (last <= first) return;
    ChartView view = document_.View();
    view.zoom = TurnRange{first, last};
    ChangeView(view);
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
  SetMaxScore(kStartMaxScore);
  SetMemoText(std::to_string(kStartMaxScore));  // runs MemoMaxScoreChange at once
  view_.SetMaxLabel(std::to_string(kStartMaxScore));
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
  SetMaxScore(MaxScoreFromText(view_.MemoText()));
  view_.SetMaxLabel(std::to_string(document_.View().maxScore));
  shown_.Invalidate();
  FillReferenceCurve();
  FormPaint();
}

void ChartWindow::MemoMaxScoreEnter() { view_.SelectAllOfMemo(); }

void ChartWindow::ButtonClearClick() {
  SetFitToGame(false, true);
  shown_.Invalidate();
  FillReferenceCurve();
  FormPaint();
}

void ChartWindow::ExitClick() { view_.Close(); }

void ChartWindow::FillReferenceCurve() { document_.ShowReferenceCurve(); }

void ChartWindow::SetMaxScore(std::int32_t maxScore) {
  ChartView view = document_.View();
  view.maxScore = maxScore;
  document_.SetView(view);
}

// A new view: kept for the next run, checked in the View menu, and shown
// in full, the MaxScore box giving the top of its scale.
void ChartWindow::ChangeView(const ChartView& view) {
  document_.SetView(view);
  ShowViewChecks();
  KeepViews();
  ShowScaleTop();
  shown_.Invalidate();
}

// While the scales are fitted (to the game or to a zoom), the MaxScore box
// shows their top, without its change handler, which would bring back the
// reference curve; otherwise the maximum typed. A top beyond what a maximum
// score holds shows as the largest one.
void ChartWindow::ShowScaleTop() {
  const ChartView& view = document_.View();
  std::int64_t top = view.maxScore;
  if (view.fit || view.zoom) {
    const std::shared_ptr<const Figure> figure = document_.FigureNow();
    if (figure->scales) top = figure->scales->scores.top;
  }
  const std::string text = std::to_string(std::min<std::int64_t>(top, std::numeric_limits<std::int32_t>::max()));
  view_.SetMemoText(text);
  view_.SetMaxLabel(text);
}

// A view that needs every player keeps them, whatever All Players says.
void ChartWindow::AllPlayersClick() {
  ChartView view = document_.View();
  if (view.measure->needsEveryPlayer) {
    ShowViewChecks();
    return;
  }
  view.allPlayers = !view.allPlayers;
  ChangeView(view);
}

void ChartWindow::FitToGameClick() { SetFitToGame(!document_.View().fit, true); }

void ChartWindow::ChooseValue(RecordedValue value) {
  ChartView view = document_.View();
  view.value = value;
  ChangeView(view);
}

// A measure that takes a parameter asks for it first; cancelling the
// question keeps the measure shown.
void ChartWindow::ChooseMeasure(const Measure& measure) {
  ChartView view = document_.View();
  if (const std::optional<MeasureParameter>& parameter = measure.parameter) {
    const std::optional<int> value =
        dialogs_.AskNumber(parameter->question, view.parameter, parameter->least, parameter->most);
    if (!value) {
      ShowViewChecks();
      return;
    }
    view.parameter = *value;
  }
  view.measure = &measure;
  ChangeView(view);
}

void ChartWindow::ShowViewChecks() {
  const ChartView& view = document_.View();
  view_.SetChecked(Command::Score, view.value == RecordedValue::Score);
  view_.SetChecked(Command::Culture, view.value == RecordedValue::Culture);
  for (std::size_t k = 0; k < Measures().size(); ++k) {
    view_.SetChecked(MeasureCommand(k), view.measure == &Measures()[k]);
  }
  view_.SetChecked(Command::AllPlayers, DrawsEveryPlayer(view));
  view_.SetChecked(Command::FitToGame, view.fit);
}

// The zoom goes: the whole game shows again, at the view's own scales.
void ChartWindow::WholeGameClick() {
  if (!document_.View().zoom) return;
  ChartView view = document_.View();
  view.zoom.reset();
  ChangeView(view);
}

// Turned on, the view fits the saves drawn and repaints in full (before any
// save is drawn the picture stays as it is). Turned off, the save's lines
// are drawn again at the maximum typed over 540 turns; typing a maximum
// turns it off and leaves the box to what was typed.
void ChartWindow::SetFitToGame(bool on, bool showTypedMaximum) {
  if (on == document_.View().fit) return;
  ChartView view = document_.View();
  view.fit = on;
  document_.SetView(view);
  ShowViewChecks();
  KeepViews();
  if (on || showTypedMaximum) ShowScaleTop();
  if (!document_.SeriesFile().empty()) {
    shown_.Invalidate();
    FormPaint();
  }
}

void ChartWindow::KeepViews() {
  const std::optional<std::string> followed =
      following_.On() ? std::optional<std::string>(following_.Folder()) : std::nullopt;
  KeepRememberedViews(settings_, {document_.View(), followed});
}

// The views kept by the last run come back checked; the folder it followed
// is followed again once the event loop runs, unless the command line names
// one. Nothing else comes back: the start is always the same.
void ChartWindow::TakeUpViews() {
  const RememberedViews remembered = ReadRememberedViews(settings_);
  ChartView view = remembered.view;
  view.maxScore = document_.View().maxScore;
  document_.SetView(view);
  ShowViewChecks();
  if (remembered.followedFolder) {
    view_.Post([this, folder = *remembered.followedFolder] {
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
  TakeIntoChart(std::move(read), DrawnPart::Overlaid);
  return result;
}

// Fitted, a save drawn takes the scales fitted to it: the whole client
// area is repainted at them.
void ChartWindow::TakeIntoChart(LoadedSave read, DrawnPart part) {
  if (!read.Loaded()) return;
  document_.TakeSave(std::move(read), part);
  if (!document_.View().fit) return;
  ShowScaleTop();
  shown_.Invalidate();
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
  shown_.Show();
}

void ChartWindow::StopFollowing() {
  following_.Stop();
  view_.SetChecked(Command::FollowSavesFolder, false);
  KeepViews();
  shown_.Show();
}

// Fitted, it takes the scales of its own lines; loaded, it is shown alone.
void ChartWindow::TakeFollowedSave(LoadedSave read) {
  document_.SaveFile = read.path;
  const bool loaded = read.Loaded();
  TakeIntoChart(std::move(read), DrawnPart::Followed);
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
  const FileWriteResult written = WriteChart(fileName, ChartForFile(), view_.PixelRatio());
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

// The chart shown, laid out for a file: what a saved or copied chart holds.
ChartScene ChartWindow::ChartForFile() {
  return FileScene(document_.FigureNow(), view_.ClientWidth(), view_.ClientHeight());
}

void ChartWindow::CopyChartClick() {
  if (!clipboard_.SetImage(ShownPicture(ChartForFile(), view_.PixelRatio()))) {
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
