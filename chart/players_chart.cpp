/*
 * Paints the grid first and the players' lines over it, in order, so that a later line covers an
 * earlier one where they cross.
 */
#include "chart/players_chart.h"

void PaintPlayers(ChartState& chart, Canvas& canvas, int clientWidth, int clientHeight,
                  std::span<const PlayerSeries> players, std::span<const Color> colors, const ScreenScale& scale,
                  std::span<const std::string> titles) {
  PaintGridOnScreen(chart, canvas, clientWidth, clientHeight, scale);
  for (std::size_t k = 0; k < players.size() && k < colors.size(); ++k) {
    // A player beyond the end of `titles` gets an empty title rather than the previous player's.
    if (!titles.empty()) canvas.SetTitle(k < titles.size() ? titles[k] : std::string());
    DrawSeriesLineOnScreen(chart, players[k].Slots, canvas, colors[k], scale);
  }
  if (!titles.empty()) canvas.SetTitle({});
}
