#include "chart/save_lines.h"

#include "chart/player_palette.h"
#include "save/history/player_series.h"

RecordedLine RecordedScores(const RecordedSeries& series) { return {series.score, series.held}; }

SaveLines LinesOfSave(const LoadedSave& save, bool everyPlayer, std::optional<Color> color, const Measure& measure) {
  SaveLines drawn{save.path, {}};
  if (!everyPlayer) {
    drawn.lines.push_back({measure.plot({{RecordedScores(save.series)}}).front(), color.value_or(clBlack)});
    return drawn;
  }
  std::vector<RecordedLine> recorded;
  for (const PlayerSeries& player : save.players) recorded.push_back(RecordedScores(player.Recorded));
  const std::vector<PlottedLine> plotted = measure.plot(recorded);
  const std::vector<Color> colors = PlayerLineColors(save.players, save.entryZeroPlayer, color);
  const std::vector<std::string> names = PlayerNames(save.players, save.names);
  for (std::size_t k = 0; k < plotted.size(); ++k) drawn.lines.push_back({plotted[k], colors[k], names[k]});
  return drawn;
}
