#include "chart/players_chart.h"

void PaintPlayers(ChartState& chart, Canvas& canvas, int clientWidth, int clientHeight,
                  std::span<const PlayerSeries> players, std::span<const Color> colors) {
  PaintGrid(chart, canvas, clientWidth, clientHeight);
  for (std::size_t k = 0; k < players.size() && k < colors.size(); ++k) {
    DrawSeriesLine(chart, players[k].Slots, canvas, colors[k]);
  }
}
