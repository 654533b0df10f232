#include "app/players_view.h"

#include "chart/player_palette.h"
#include "save/history/player_series.h"

void PlayersView::SaveLoaded(std::span<const HistoryRecord> records) {
  hasSave_ = true;
  players_ = ReadPlayerSeries(records);
  entryZeroPlayer_ = EntryZeroPlayer(records);
}

void PlayersView::SaveReplaced() {
  hasSave_ = false;
  players_.clear();
  entryZeroPlayer_.reset();
}

std::vector<Color> PlayersView::Colors(Color chosenColor) const {
  return PlayerLineColors(players_, entryZeroPlayer_, chosenColor);
}

std::vector<ChartLine> PlayersView::Lines(Color chosenColor) const {
  const std::vector<Color> colors = Colors(chosenColor);
  std::vector<ChartLine> lines;
  for (std::size_t k = 0; k < players_.size(); ++k) lines.push_back({players_[k].Slots, colors[k]});
  return lines;
}

std::vector<LegendEntry> PlayersView::Legend(Color chosenColor) const {
  if (!Showing()) return {};
  const std::vector<Color> colors = Colors(chosenColor);
  std::vector<LegendEntry> legend;
  for (std::size_t k = 0; k < players_.size(); ++k) {
    legend.push_back({colors[k], "Player " + std::to_string(players_[k].Player)});
  }
  return legend;
}

std::vector<const SeriesSlots*> PlayersView::LinesDrawn(const SeriesSlots& scoreSeries) const {
  if (!Showing()) return {&scoreSeries};
  std::vector<const SeriesSlots*> lines;
  for (const PlayerSeries& player : players_) lines.push_back(&player.Slots);
  return lines;
}
