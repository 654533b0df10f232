/*
 * Turns a loaded save into lines ready to draw: it picks the recorded values, has them plotted and
 * joins each result with its colour, name, dash and early end. LinesOfSave does so for the save's
 * one series or for every player, as the view asks; its per-player lists are matched by index and
 * must all keep the order of save.players.
 */
#include "chart/save_lines.h"

#include <algorithm>
#include <bitset>
#include <iterator>

#include "chart/running_average.h"
#include "chart/score_chart.h"
#include "save/history/player_series.h"

namespace {

// The last turn a line holds, if it holds any.
std::optional<std::int32_t> LastHeld(const RecordedLine& line) {
  // Searched from the end, so gaps earlier in the record do not matter.
  for (int turn = kLastTurn; turn >= 0; --turn) {
    if (line.held[static_cast<std::size_t>(turn)]) return turn;
  }
  return std::nullopt;
}

// Each line's last record, where it ends before the latest of them all.
std::vector<std::optional<std::int32_t>> EarlyEnds(const std::vector<RecordedLine>& lines) {
  std::vector<std::optional<std::int32_t>> ends;
  std::ranges::transform(lines, std::back_inserter(ends), LastHeld);
  // An empty optional compares below any turn, so `latest` is empty only if no line holds a turn.
  const std::optional<std::int32_t> latest = ends.empty() ? std::nullopt : *std::ranges::max_element(ends);
  for (std::optional<std::int32_t>& end : ends) {
    // Last turns 248, 258 and 258 leave 248 alone: a line that lasts as long as the longest has no
    // early end.
    if (end == latest) end.reset();
  }
  return ends;
}

std::optional<std::size_t> EntryZeroLine(const LoadedSave& save) {
  const auto found = std::ranges::find(save.players, save.entryZeroPlayer, &PlayerSeries::Player);
  if (found == save.players.end()) return std::nullopt;
  return static_cast<std::size_t>(found - save.players.begin());
}

// What the view plots of the recorded lines: the chart's own running
// averages of the scores, or the view's measure of its value.
std::vector<PlottedLine> Plotted(const std::vector<RecordedLine>& recorded, const ChartView& view, bool ownPicture) {
  // view.measure is read only when the chart's own picture is not asked for.
  return ownPicture ? PlotRunningAverages(recorded) : view.measure->plot(recorded, view.parameter);
}

}  // namespace

std::optional<TurnRange> TurnsHeld(const LoadedSave& save) {
  // A turn counts as held if the save's series or any player's record holds it; the range runs
  // from the first such turn to the last, gaps included.
  std::bitset<kScoreSlots> held = save.series.held;
  for (const PlayerSeries& player : save.players) held |= player.Recorded.held;
  std::optional<TurnRange> turns;
  for (std::int32_t turn = 0; turn <= kLastTurn; ++turn) {
    if (!held[static_cast<std::size_t>(turn)]) continue;
    if (!turns) turns = TurnRange{turn, turn};
    turns->last = turn;
  }
  return turns;
}

RecordedLine RecordedValues(const RecordedSeries& series, RecordedValue value) {
  return {value == RecordedValue::Score ? series.score : series.culture, series.held};
}

SaveLines ReferenceCurveLines(std::int32_t maxScore, Color color) {
  RecordedLine reference;
  FillReferenceSlots(reference.values, maxScore);
  // The reference's `held` is left unfilled, as PlotRunningAverages reads the values alone.
  return {{}, {{PlotRunningAverages({&reference, 1}).front(), color}}};
}

SaveLines LinesOfSave(const LoadedSave& save, const ChartView& view, bool ownPicture, std::optional<Color> color,
                      CivilizationStyles& styles) {
  // The chart's own picture shows scores, whatever value the view has chosen.
  const RecordedValue value = ownPicture ? RecordedValue::Score : view.value;
  SaveLines drawn{save.path, {}};
  if (!DrawsEveryPlayer(view)) {
    // One recorded line goes in, so the front of the result is its plot; it is black unless a
    // colour is given.
    drawn.lines.push_back({Plotted({RecordedValues(save.series, value)}, view, ownPicture).front(),
                           color.value_or(clBlack)});
    return drawn;
  }
  std::vector<RecordedLine> recorded;
  for (const PlayerSeries& player : save.players) recorded.push_back(RecordedValues(player.Recorded, value));
  const std::vector<PlottedLine> plotted = Plotted(recorded, view, ownPicture);
  const std::vector<std::optional<std::int32_t>> ends = EarlyEnds(recorded);
  const std::vector<std::string> names = PlayerNames(save.players, save.names);
  const std::vector<LineStyle> lineStyles = styles.StylesOf(names, EntryZeroLine(save), color);
  for (std::size_t k = 0; k < plotted.size(); ++k) {
    drawn.lines.push_back({plotted[k], lineStyles[k].color, names[k], lineStyles[k].dash, ends[k]});
  }
  return drawn;
}
