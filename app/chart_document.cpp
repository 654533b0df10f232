#include "app/chart_document.h"

#include <bitset>
#include <utility>

#include "chart/compose.h"
#include "chart/running_average.h"
#include "platform/utf8_path.h"

void ChartDocument::TakeSave(LoadedSave save) {
  Chart.ScoreSeries = save.series.score;
  if (FitToGame && save_ && save_->path != save.path) earlier_.emplace_back(std::move(*save_), saveDrawnIn_);
  std::erase_if(earlier_, [&](const auto& drawn) { return drawn.first.path == save.path; });
  save_ = std::move(save);
  saveDrawnIn_ = SaveColor;
}

void ChartDocument::ShowReferenceCurve() {
  earlier_.clear();
  if (Chart.MaxScore > 0) save_.reset();
  FillReferenceSlots(Chart.ScoreSeries, Chart.MaxScore);
}

ChartRequest ChartDocument::ViewRequest(int width, int height) const {
  ChartRequest request;
  request.width = width;
  request.height = height;
  request.maxScore = Chart.MaxScore;
  request.smoothedTurns = SmoothedTurns;
  // Before a save is drawn the reference curve shows, as the chart's own.
  if (save_) {
    request.value = Value;
    request.measure = Plotted;
    request.fitToGame = FitToGame;
    request.turns = Zoom;
  }
  request.legend = PlayersShowing() ? LegendOf::Lines : LegendOf::Saves;
  return request;
}

ChartRequest ChartDocument::Request(int width, int height) const {
  ChartRequest request = ViewRequest(width, height);
  if (request.fitToGame) {
    for (const auto& [save, color] : earlier_) request.saves.push_back(LinesOfSave(save, PlayersShowing(), color, request));
  }
  request.saves.push_back(LinesNow());
  return request;
}

std::string ChartDocument::ChartFileName() const {
  if (!save_) return {};
  std::string name = Utf8FromPath(PathFromUtf8(save_->path).stem()) + " - " + Plotted->title(Value, SmoothedTurns);
  if (Zoom) name += ", turns " + std::to_string(Zoom->first) + "-" + std::to_string(Zoom->last);
  return name + ".png";
}

bool ChartDocument::OwnPicture() const { return ChartsOwnView(ViewRequest(540, 540)); }

SaveLines ChartDocument::LinesNow() const {
  const ChartRequest view = ViewRequest(540, 540);
  if (save_ && (PlayersShowing() || !ChartsOwnView(view))) return LinesOfSave(*save_, PlayersShowing(), SaveColor, view);
  RecordedLine series;
  series.values = Chart.ScoreSeries;
  return {SeriesFile(), {{PlotRunningAverages({&series, 1}).front(), SaveColor}}};
}

std::optional<FittedScales> ChartDocument::FitShown() const { return ScalesOf(Request(540, 540)); }

ChartPaint ChartDocument::PaintNow(const PlotLayout& layout) const {
  SaveLines lines = LinesNow();
  return {layout, std::move(lines.lines), FitShown(), std::move(lines.path)};
}

// The players' legend names the current save's players alone: those of a
// save drawn before them are not in the document any more.
std::vector<LegendEntry> ChartDocument::Legend() const {
  if (!PlayersShowing()) return SavesLegend(Shown.items);
  return LinesLegend(Request(540, 540).saves);
}

std::vector<ShownLine> ChartDocument::LinesShown() const {
  const SaveLines lines = LinesNow();
  std::vector<ShownLine> shown;
  if (PlayersShowing()) {
    for (std::size_t k = 0; k < lines.lines.size() && k < save_->players.size(); ++k) {
      const ChartLine& line = lines.lines[k];
      shown.push_back({line.color, line.title, line.points, save_->players[k].Recorded.held, line.lastRecord});
    }
    return shown;
  }
  const std::string name = save_ ? Utf8FromPath(PathFromUtf8(save_->path).filename()) : std::string("Reference curve");
  // The reference curve holds every turn.
  const std::bitset<kScoreSlots> held = save_ ? save_->series.held : std::bitset<kScoreSlots>().set();
  shown.push_back({SaveColor, name, lines.lines.front().points, held});
  return shown;
}

MarginLayout ChartDocument::Margins(int width, int height, const std::string& note, const TextWidth& textWidth,
                                    int lineHeight) const {
  ChartRequest request = Request(width, height);
  request.note = note;
  return MarginsOf(request, Legend(), textWidth, lineHeight);
}
