#include "chart/save_lines.h"

#include <algorithm>
#include <iterator>

#include "chart/civilization_colours.h"
#include "chart/compose.h"
#include "chart/player_palette.h"
#include "chart/running_average.h"
#include "save/history/player_series.h"

namespace {

// The chart's own lines: the running averages of the scores.
SaveLines ChartsOwnLines(const LoadedSave& save, bool everyPlayer, std::optional<Color> color) {
  SaveLines drawn{save.path, {}};
  if (!everyPlayer) {
    drawn.lines.push_back({PlotRunningAverages({{RecordedValues(save.series, RecordedValue::Score)}}).front(),
                           color.value_or(clBlack)});
    return drawn;
  }
  std::vector<RecordedLine> recorded;
  for (const PlayerSeries& player : save.players) recorded.push_back(RecordedValues(player.Recorded, RecordedValue::Score));
  const std::vector<PlottedLine> plotted = PlotRunningAverages(recorded);
  const std::vector<Color> colors = PlayerLineColors(save.players, save.entryZeroPlayer, color);
  const std::vector<std::string> names = PlayerNames(save.players, save.names);
  for (std::size_t k = 0; k < plotted.size(); ++k) drawn.lines.push_back({plotted[k], colors[k], names[k]});
  return drawn;
}

// The last turn a line holds, if it holds any.
std::optional<std::int32_t> LastHeld(const RecordedLine& line) {
  for (int turn = kLastTurn; turn >= 0; --turn) {
    if (line.held[static_cast<std::size_t>(turn)]) return turn;
  }
  return std::nullopt;
}

// Each line's last record, where it ends before the latest of them all.
std::vector<std::optional<std::int32_t>> EarlyEnds(const std::vector<RecordedLine>& lines) {
  std::vector<std::optional<std::int32_t>> ends;
  std::ranges::transform(lines, std::back_inserter(ends), LastHeld);
  const std::optional<std::int32_t> latest = ends.empty() ? std::nullopt : *std::ranges::max_element(ends);
  for (std::optional<std::int32_t>& end : ends) {
    if (end == latest) end.reset();
  }
  return ends;
}

std::optional<std::size_t> EntryZeroLine(const LoadedSave& save) {
  const auto found = std::ranges::find(save.players, save.entryZeroPlayer, &PlayerSeries::Player);
  if (found == save.players.end()) return std::nullopt;
  return static_cast<std::size_t>(found - save.players.begin());
}

}  // namespace

RecordedLine RecordedValues(const RecordedSeries& series, RecordedValue value) {
  return {value == RecordedValue::Score ? series.score : series.culture, series.held};
}

SaveLines LinesOfSave(const LoadedSave& save, bool everyPlayer, std::optional<Color> color,
                      const ChartRequest& request) {
  if (ChartsOwnView(request)) return ChartsOwnLines(save, everyPlayer, color);
  std::vector<RecordedLine> recorded;
  if (everyPlayer) {
    for (const PlayerSeries& player : save.players) recorded.push_back(RecordedValues(player.Recorded, request.value));
  } else {
    recorded.push_back(RecordedValues(save.series, request.value));
  }
  const std::vector<PlottedLine> plotted = request.measure->plot(recorded, request.smoothedTurns);
  const std::vector<std::optional<std::int32_t>> ends = EarlyEnds(recorded);
  SaveLines drawn{save.path, {}};
  if (!everyPlayer) {
    drawn.lines.push_back({plotted.front(), color.value_or(clBlack)});
    return drawn;
  }
  const std::vector<std::string> names = PlayerNames(save.players, save.names);
  const std::vector<LineStyle> styles = CivilizationLineStyles(names, EntryZeroLine(save), color);
  for (std::size_t k = 0; k < plotted.size(); ++k) {
    drawn.lines.push_back({plotted[k], styles[k].color, names[k], styles[k].dash, ends[k]});
  }
  return drawn;
}
