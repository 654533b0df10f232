#include "app/chart_document.h"

#include "platform/utf8_path.h"

ChartPaint ChartDocument::PaintNow(const PlotLayout& layout) const {
  if (Players.Showing()) return {layout, Players.Lines(SaveColor), FitShown(), SeriesFile};
  return {layout, {{Chart.ScoreSeries, SaveColor}}, FitShown(), SeriesFile};
}

// The players' legend names the current save's players alone: those of a
// save drawn before them are not in the document any more.
std::vector<LegendEntry> ChartDocument::Legend() const {
  if (Players.Showing()) return Players.Legend(SaveColor);
  return SavesLegend(Shown.items);
}

std::vector<ShownLine> ChartDocument::LinesShown() const {
  std::vector<ShownLine> shown;
  if (Players.Showing()) {
    const std::vector<ChartLine> lines = Players.Lines(SaveColor);
    const std::vector<const SeriesSlots*> series = Players.LinesDrawn(Chart.ScoreSeries);
    for (std::size_t k = 0; k < lines.size() && k < series.size(); ++k) shown.push_back({lines[k].color, lines[k].title, series[k]});
    return shown;
  }
  const std::string name =
      Players.HasSave() ? Utf8FromPath(PathFromUtf8(SeriesFile).filename()) : std::string("Reference curve");
  shown.push_back({SaveColor, name, &Chart.ScoreSeries});
  return shown;
}

std::vector<const SeriesSlots*> ChartDocument::LinesOfSave() const {
  if (!Players.HasSave()) return {};
  return Players.LinesDrawn(Chart.ScoreSeries);
}
