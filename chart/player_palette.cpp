#include "chart/player_palette.h"

#include <algorithm>

#include "chart/seen_colour.h"

Color PlayerLineColor(std::size_t k) { return kPlayerPalette[k % kPlayerPalette.size()]; }

std::vector<Color> PaletteAround(Color chosen) {
  std::vector<Color> around;
  for (const Color color : kPlayerPalette) {
    if (LeastSeenDifference(color, chosen) >= kMistakableDifference) around.push_back(color);
  }
  if (around.empty()) around.assign(kPlayerPalette.begin(), kPlayerPalette.end());
  return around;
}

std::vector<Color> PlayerLineColors(std::span<const PlayerSeries> players, std::optional<std::int32_t> entryZeroPlayer,
                                    std::optional<Color> entryZeroColor) {
  const bool chosenDrawn = entryZeroColor && std::any_of(players.begin(), players.end(), [&](const PlayerSeries& p) {
                             return p.Player == entryZeroPlayer;
                           });
  const std::vector<Color> palette =
      chosenDrawn ? PaletteAround(*entryZeroColor) : std::vector<Color>(kPlayerPalette.begin(), kPlayerPalette.end());
  std::vector<Color> colors;
  for (std::size_t k = 0; k < players.size(); ++k) {
    const bool chosen = chosenDrawn && players[k].Player == entryZeroPlayer;
    colors.push_back(chosen ? *entryZeroColor : palette[k % palette.size()]);
  }
  return colors;
}
