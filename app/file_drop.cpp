/*
 * Fills the list from the palette in order, passing over the current colour.
 */
#include "app/file_drop.h"

#include "chart/player_palette.h"

std::vector<Color> DropColors(Color current, std::size_t count, bool currentIsTheCurves) {
  std::vector<Color> colors;
  if (count == 0) return colors;
  if (!currentIsTheCurves) colors.push_back(current);
  // k counts palette places, so a skipped colour still advances it.
  for (std::size_t k = 0; colors.size() < count; ++k) {
    const Color next = PlayerLineColor(k);
    if (next != current) colors.push_back(next);
  }
  return colors;
}
