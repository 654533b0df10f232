#include "app/chart_document.h"

#include <utility>

#include "chart/compose.h"
#include "chart/running_average.h"
#include "platform/utf8_path.h"

void ChartDocument::TakeSave(LoadedSave save) {
  Chart.ScoreSeries = save.series.score;
  save_ = std::move(save);
}

void ChartDocument::ShowReferenceCurve() {
  if (Chart.MaxScore > 0) save_.reset();
  FillReferenceSlots(Chart.ScoreSeries, Chart.MaxScore);
}

SaveLines ChartDocument::LinesNow() const {
  if (PlayersShowing()) return LinesOfSave(*save_, true, SaveColor, DefaultMeasure());
  RecordedLine series;
  series.values = Chart.ScoreSeries;
  return {SeriesFile(), {{DefaultMeasure().plot({&series, 1}).front(), SaveColor}}};
}

std::optional<FittedScales> ChartDocument::FitShown() const {
  if (!FitToGame || !save_) return std::nullopt;
  return FitSaves({LinesNow()});
}

ChartPaint ChartDocument::PaintNow(const PlotLayout& layout) const {
  SaveLines lines = LinesNow();
  return {layout, std::move(lines.lines), FitShown(), std::move(lines.path)};
}

// The players' legend names the current save's players alone: those of a
// save drawn before them are not in the document any more.
std::vector<LegendEntry> ChartDocument::Legend() const {
  if (!PlayersShowing()) return SavesLegend(Shown.items);
  std::vector<LegendEntry> legend;
  for (const ChartLine& line : LinesNow().lines) legend.push_back({line.color, line.title});
  return legend;
}

std::vector<ShownLine> ChartDocument::LinesShown() const {
  const SaveLines lines = LinesNow();
  std::vector<ShownLine> shown;
  if (PlayersShowing()) {
    for (std::size_t k = 0; k < lines.lines.size() && k < save_->players.size(); ++k) {
      const ChartLine& line = lines.lines[k];
      shown.push_back({line.color, line.title, line.points, save_->players[k].Recorded.score});
    }
    return shown;
  }
  const std::string name = save_ ? Utf8FromPath(PathFromUtf8(save_->path).filename()) : std::string("Reference curve");
  shown.push_back({SaveColor, name, lines.lines.front().points, Chart.ScoreSeries});
  return shown;
}

MarginLayout ChartDocument::Margins(int width, int height, const std::string& note, const TextWidth& textWidth,
                                    int lineHeight) const {
  return LayOutMargins(width, height, Chart.MaxScore, FitShown(), DefaultMeasure(), note, Legend(), textWidth,
                       lineHeight);
}
