/*
 * Keeps the current save's players as parallel lists, so index k is the same player in the series,
 * names and colours. Loading a save fills the lists, and the chart lines, legend and drawn series
 * are built from them on request.
 */
#include "app/players_view.h"

#include "chart/player_palette.h"
#include "save/history/player_series.h"

void PlayersView::SaveLoaded(std::span<const HistoryRecord> records, const CivilizationNames& names) {
  hasSave_ = true;
  players_ = ReadPlayerSeries(records);
  names_ = PlayerNames(players_, names);
  entryZeroPlayer_ = EntryZeroPlayer(records);
}

void PlayersView::SaveReplaced() {
  // The on/off choice is kept, so the players show again once another save loads.
  hasSave_ = false;
  players_.clear();
  names_.clear();
  entryZeroPlayer_.reset();
}

std::vector<Color> PlayersView::Colors(Color chosenColor) const {
  return PlayerLineColors(players_, entryZeroPlayer_, chosenColor);
}

std::vector<ChartLine> PlayersView::Lines(Color chosenColor) const {
  const std::vector<Color> colors = Colors(chosenColor);
  std::vector<ChartLine> lines;
  for (std::size_t k = 0; k < players_.size(); ++k) lines.push_back({players_[k].Slots, colors[k], names_[k]});
  return lines;
}

std::vector<LegendEntry> PlayersView::Legend(Color chosenColor) const {
  if (!Showing()) return {};
  const std::vector<Color> colors = Colors(chosenColor);
  std::vector<LegendEntry> legend;
  for (std::size_t k = 0; k < players_.size(); ++k) {
    legend.push_back({colors[k], names_[k]});
  }
  return legend;
}

// The pointers refer into players_ or to the caller's series, so they must not be used after the
// next SaveLoaded or SaveReplaced.
std::vector<const SeriesSlots*> PlayersView::LinesDrawn(const SeriesSlots& scoreSeries) const {
  if (!Showing()) return {&scoreSeries};
  std::vector<const SeriesSlots*> lines;
  for (const PlayerSeries& player : players_) lines.push_back(&player.Slots);
  return lines;
}
