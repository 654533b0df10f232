#include "chart/player_palette.h"

Color PlayerLineColor(std::size_t k) { return kPlayerPalette[k % kPlayerPalette.size()]; }

std::vector<Color> PlayerLineColors(std::span<const PlayerSeries> players, std::optional<std::int32_t> entryZeroPlayer,
                                    std::optional<Color> entryZeroColor) {
  std::vector<Color> colors;
  for (std::size_t k = 0; k < players.size(); ++k) {
    const bool chosen = entryZeroColor && players[k].Player == entryZeroPlayer;
    colors.push_back(chosen ? *entryZeroColor : PlayerLineColor(k));
  }
  return colors;
}
