/*
 * Turns a chart request into a scene by queueing the paints, measuring the margins around them,
 * then giving each paint the resulting layout and scales. The choice between the chart's own
 * picture and a scaled one is worked out afresh from the request wherever it is needed, so the
 * scales, title and look agree as long as the request is unchanged.
 */
#include "chart/compose.h"

#include <algorithm>

#include "chart/margin_layout.h"
#include "chart/running_average.h"
#include "chart/score_chart.h"

namespace {

ChartLine ReferenceCurve(std::int32_t maxScore, Color color) {
  RecordedLine reference;
  FillReferenceSlots(reference.values, maxScore);
  return {PlotRunningAverages({&reference, 1}).front(), color};
}

// A line's name in the legend, with the turn its records end at when they end early.
std::string LegendCaption(const ChartLine& line) {
  if (!line.lastRecord) return line.title;
  // A line titled "Rome" whose records end at turn 212 reads "Rome (last record at turn 212)".
  return line.title + " (last record at turn " + std::to_string(*line.lastRecord) + ")";
}

std::vector<LegendEntry> LegendFor(const ChartRequest& request, const std::vector<SceneItem>& paints) {
  std::vector<LegendEntry> legend;
  switch (request.legend) {
    case LegendOf::Nothing:
      break;
    case LegendOf::Lines:
      legend = LinesLegend(request.saves);
      break;
    case LegendOf::Saves:
      // Read from the paints, not the request, so they must be queued before the legend is made.
      legend = SavesLegend(paints);
      break;
  }
  return legend;
}

// The scales of a view other than the chart's own: fitted to the lines (or
// to a zoom's turns), else 540 turns and the measure's own top or maxScore;
// none while there is no top.
std::optional<FittedScales> ViewScales(const ChartRequest& request) {
  if (request.fitToGame || request.turns) return FitSaves(request.saves, request.turns);
  const double top = request.measure->fixedTop.value_or(request.maxScore);
  // A fixed top of 100 wins over a maxScore of 30000; without one, a maxScore of 0 gives no
  // scales. The negated test also turns away NaN.
  if (!(top > 0)) return std::nullopt;
  return FittedScales{TurnScaleFor(kLastTurn), ScoreScaleFor(top)};
}

}  // namespace

bool ChartsOwnView(const ChartRequest& request) {
  // The measure is compared by address, so a copy of the default one would not count.
  return request.value == RecordedValue::Score && request.measure == &DefaultMeasure() && !request.fitToGame &&
         !request.turns;
}

bool ChartsOwnPicture(const ChartRequest& request) {
  const bool anyLine = std::ranges::any_of(request.saves, [](const SaveLines& save) { return !save.lines.empty(); });
  return ChartsOwnView(request) || !anyLine;
}

std::optional<FittedScales> FitSaves(const std::vector<SaveLines>& saves, std::optional<TurnRange> range) {
  // These point into the caller's saves, which must stay unchanged until the fit is done.
  std::vector<const PlottedLine*> lines;
  for (const SaveLines& save : saves) {
    for (const ChartLine& line : save.lines) lines.push_back(&line.points);
  }
  return FitToGame(lines, range);
}

std::vector<LegendEntry> LinesLegend(const std::vector<SaveLines>& saves) {
  std::vector<LegendEntry> legend;
  for (const SaveLines& save : saves) {
    for (const ChartLine& line : save.lines) legend.push_back({line.color, LegendCaption(line), line.dash});
  }
  return legend;
}

std::optional<FittedScales> ScalesOf(const ChartRequest& request) {
  // An empty result can also mean a view without a top, so it does not prove that the picture is
  // the chart's own.
  return ChartsOwnPicture(request) ? std::nullopt : ViewScales(request);
}

MarginLayout MarginsOf(const ChartRequest& request, const std::vector<LegendEntry>& legend, const TextWidth& width,
                       int lineHeight) {
  MarginLayout laid = LayOutMargins(request.width, request.height, request.maxScore, ScalesOf(request),
                                    *request.measure, request.note, legend, width, lineHeight);
  if (!ChartsOwnPicture(request)) laid.text.title = request.measure->title(request.value, request.smoothedTurns);
  return laid;
}

ChartScene ComposeChart(const ChartRequest& request, const TextWidth& width, int lineHeight) {
  const bool own = ChartsOwnPicture(request);
  const std::optional<FittedScales> scales = ScalesOf(request);
  std::vector<SceneItem> items;
  if (request.referenceCurve && own) {
    // Queued first so that the saves are drawn over it.
    items.push_back(ChartPaint{{}, {ReferenceCurve(request.maxScore, *request.referenceCurve)}});
  }
  const PaintLook look = own ? PaintLook::ChartsOwn : PaintLook::Clear;
  for (const SaveLines& save : request.saves) items.push_back(ChartPaint{{}, save.lines, {}, save.path, look});

  const MarginLayout laid = MarginsOf(request, LegendFor(request, items), width, lineHeight);
  for (SceneItem& item : items) {
    // std::get throws on any other kind of item, so this loop must run before the bands and the
    // frame are added.
    ChartPaint& paint = std::get<ChartPaint>(item);
    paint.layout = laid.layout;
    paint.fit = scales;
  }
  if (request.marginBands) items.emplace_back(std::in_place_type<MarginBands>);
  // Last, so that the bands do not cover the frame.
  items.emplace_back(std::in_place_type<PlotFrame>);
  return {laid.layout, std::move(items), laid.text};
}
