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
#include "chart/max_score_text.h"
#include "platform/drawing/raster_canvas.h"
#include "platform/utf8_path.h"

namespace {

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(PathFromUtf8(path), error);
}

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
      settings_(parts.settings),
      OpenDialog(parts.dialogs),
      ColorDialog(parts.dialogs),
      loads_(parts.tasks, parts.timer, [this] { shown_.Show(); }),
      following_(
          parts.notifier, parts.timer, loads_, [this](LoadedSave read) { TakeFollowedSave(std::move(read)); },
          [this] { shown_.Show(); }),
      shown_(view, document_, [this] { return BandNote(); },
             [this](const std::function<void()>& handler) { Raise(handler); }),
      views_(view, document_, shown_, parts.dialogs, [this] { KeepViews(); }),
      files_(view, document_, parts.dialogs, parts.clipboard) {
  OpenDialog.Filter = "Civ III Save (.SAV)|*.SAV";
}

// --- Events ---------------------------------------------------------------

// The first showing paints the whole window, unless a full repaint has
// been asked for already: then the picture shows what was drawn since.
void ChartWindow::OnShown() {
  if (!shownBefore_ && !shown_.RepaintAsked()) shown_.Invalidate();
  shownBefore_ = true;
}

void ChartWindow::OnResized() { Raise(&ChartWindow::FormResize); }

// Typing a maximum turns the fitted view off first.
void ChartWindow::OnMemoChanged() {
  Raise([this] { views_.SetFitToGame(false, false); });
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

void ChartWindow::OnMenuCommand(Command command) {
  Raise([this, command] { MenuCommand(command); });
}

void ChartWindow::MenuCommand(Command command) {
  if (const std::optional<std::size_t> measure = MeasureOfCommand(command)) {
    views_.ChooseMeasure(Measures()[*measure]);
    return;
  }
  switch (command) {
    case Command::Open:
      OpenClick();
      break;
    case Command::FollowSavesFolder:
      FollowSavesFolderClick();
      break;
    case Command::SaveChartAs:
      files_.SaveChartAsClick();
      break;
    case Command::CopyChart:
      files_.CopyChartClick();
      break;
    case Command::Exit:
      ExitClick();
      break;
    case Command::Score:
      views_.ChooseValue(RecordedValue::Score);
      break;
    case Command::Culture:
      views_.ChooseValue(RecordedValue::Culture);
      break;
    case Command::AllPlayers:
      views_.AllPlayersClick();
      break;
    case Command::FitToGame:
      views_.FitToGameClick();
      break;
    case Command::LogScale:
      views_.LogScaleClick();
      break;
    case Command::WholeGame:
      views_.WholeGameClick();
      break;
    case Command::FirstMeasure:
      break;
  }
}

// Over the plot area, the tip names the turn under the pointer and each
// line's values there; anywhere else, or where no line reaches, none.
void ChartWindow::OnPointerMoved(int x, int y) {
  const ChartScene& shown = shown_.Scene();
  const Figure& figure = *shown.figure;
  std::optional<ValueTip> tip;
  if (InPlotArea(shown.layout, x, y) && HasScale(figure)) {
    tip = ValueTipAt(AxesOf(shown.layout, figure).TurnAt(x), figure.tipLines, *figure.measure, figure.value);
  }
  if (tip && !tip->rows.empty()) {
    view_.ShowTip(TipLines(*tip), {x, y});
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
  Raise([this, from, to] { views_.ZoomBetween(from, to); });
}

void ChartWindow::OnDoubleClicked() {
  Raise([this] { views_.WholeGameClick(); });
}

void ChartWindow::OnEscapePressed() {
  Raise([this] {
    if (loads_.Busy()) {
      loads_.Stop();
    } else {
      views_.WholeGameClick();
    }
  });
}

void ChartWindow::OnPointerLeft() {
  if (tipShown_) view_.HideTip();
  tipShown_ = false;
}

void ChartWindow::OnFilesDropped(const std::vector<std::string>& fileNames) {
  Raise([this, &fileNames] { FilesDropped(fileNames); });
}

void ChartWindow::OpenFromCommandLine(const std::string& fileName) {
  startPosted_ = true;
  view_.Post([this, fileName] {
    startPosted_ = false;
    Raise([this, &fileName] { LoadAndDraw({{fileName, document_.SaveColor}}); });
  });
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
  views_.SetFitToGame(false, true);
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
  views_.TakeUp(remembered.view);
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

// The saves asked for replace those waiting; a followed save loading waits
// its turn after them.
void ChartWindow::LoadAndDraw(const std::vector<SaveToDraw>& saves) {
  StopLoading();
  for (const SaveToDraw& save : saves) {
    loads_.Queue(save.file, [this, save](const BackgroundLoad::Read& read) {
      Raise([this, &save, &read] { DrawLoaded(save, read()); });
    });
  }
}

void ChartWindow::DrawLoaded(const SaveToDraw& save, LoadedSave read) {
  document_.SaveColor = save.color;
  document_.SaveFile = save.file;
  LoadSaveFile(std::move(read));
  FormPaint();
}

void ChartWindow::StopLoading() { loads_.Cancel(); }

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
  views_.ShowScaleTop();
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

// --- Dropped files --------------------------------------------------------

// Each file in its colour, which becomes the current one as a choice in the
// colour dialog would: a repaint shows the last file in the colour it was drawn in.
void ChartWindow::FilesDropped(const std::vector<std::string>& fileNames) {
  const std::vector<Color> colors = DropColors(document_.SaveColor, fileNames.size(), document_.SeriesFile().empty());
  std::vector<SaveToDraw> saves;
  for (std::size_t k = 0; k < fileNames.size(); ++k) saves.push_back({fileNames[k], colors[k]});
  LoadAndDraw(std::move(saves));
}
