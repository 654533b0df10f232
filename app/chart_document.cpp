#include "app/chart_document.h"

ChartPaint ChartDocument::PaintNow(int clientWidth, int clientHeight) const {
  const PlotLayout layout(clientWidth, clientHeight, Chart.MaxScore);
  if (Players.Showing()) return {layout, Players.Lines(SaveColor)};
  return {layout, {{Chart.ScoreSeries, SaveColor}}};
}

std::vector<const SeriesSlots*> ChartDocument::LinesOfSave() const {
  if (!Players.HasSave()) return {};
  return Players.LinesDrawn(Chart.ScoreSeries);
}
