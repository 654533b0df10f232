#include "chart/compose.h"

#include "chart/margin_layout.h"
#include "chart/running_average.h"
#include "chart/score_chart.h"

namespace {

ChartLine ReferenceCurve(std::int32_t maxScore, Color color) {
  RecordedLine reference;
  FillReferenceSlots(reference.values, maxScore);
  return {PlotRunningAverages({&reference, 1}).front(), color};
}

std::vector<LegendEntry> LegendFor(const ChartRequest& request, const std::vector<SceneItem>& paints) {
  std::vector<LegendEntry> legend;
  switch (request.legend) {
    case LegendOf::Nothing:
      break;
    case LegendOf::Lines:
      for (const SaveLines& save : request.saves) {
        for (const ChartLine& line : save.lines) legend.push_back({line.color, line.title});
      }
      break;
    case LegendOf::Saves:
      legend = SavesLegend(paints);
      break;
  }
  return legend;
}

}  // namespace

std::optional<FittedScales> FitSaves(const std::vector<SaveLines>& saves) {
  std::vector<const PlottedLine*> lines;
  for (const SaveLines& save : saves) {
    for (const ChartLine& line : save.lines) lines.push_back(&line.points);
  }
  return FitToGame(lines);
}

ChartScene ComposeChart(const ChartRequest& request, const TextWidth& width, int lineHeight) {
  const std::optional<FittedScales> fit = request.fitToGame ? FitSaves(request.saves) : std::nullopt;
  std::vector<SceneItem> items;
  if (request.referenceCurve && !fit) {
    items.push_back(ChartPaint{{}, {ReferenceCurve(request.maxScore, *request.referenceCurve)}});
  }
  for (const SaveLines& save : request.saves) items.push_back(ChartPaint{{}, save.lines, {}, save.path});

  const MarginLayout laid = LayOutMargins(request.width, request.height, request.maxScore, fit, *request.measure,
                                          request.note, LegendFor(request, items), width, lineHeight);
  for (SceneItem& item : items) {
    ChartPaint& paint = std::get<ChartPaint>(item);
    paint.layout = laid.layout;
    paint.fit = fit;
  }
  if (request.marginBands) items.emplace_back(std::in_place_type<MarginBands>);
  items.emplace_back(std::in_place_type<PlotFrame>);
  return {laid.layout, std::move(items), laid.text};
}
