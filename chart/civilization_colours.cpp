#include "chart/civilization_colours.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "chart/player_palette.h"
#include "chart/seen_colour.h"

namespace {

// FNV-1a: the same number for a name on every system and in every save.
std::uint32_t NameNumber(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

}  // namespace

std::vector<Color> ColoursBeside(std::optional<Color> picked) {
  std::vector<Color> colours(kPlayerPalette.begin(), kPlayerPalette.end());
  if (!picked) return colours;
  const auto difference = [&](Color c) { return LeastSeenDifference(c, *picked); };
  const auto nearest = std::ranges::min_element(colours, {}, difference);
  if (difference(*nearest) < kMistakableDifference) colours.erase(nearest);
  std::stable_partition(colours.begin(), colours.end(),
                        [&](Color c) { return difference(c) >= kMistakableDifference; });
  return colours;
}

// Civilisations claim colours in the order of the colour their name asks
// for (then of their names): each takes that colour or, when it is taken,
// the next one free. The order depends on the names alone, so that the same
// civilisations get the same colours whatever order a save lists them in.
std::vector<LineStyle> CivilizationLineStyles(std::span<const std::string> civilizations,
                                              std::optional<std::size_t> pickedLine, std::optional<Color> picked) {
  const std::vector<Color> colours = ColoursBeside(picked);
  // A name asks for a colour before the last two (the palest, or those
  // mistakable for the pick), which only a crowded chart takes.
  const std::size_t wished = colours.size() > 2 ? colours.size() - 2 : colours.size();
  const auto wish = [&](std::size_t k) { return NameNumber(civilizations[k]) % wished; };
  std::vector<std::size_t> order(civilizations.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
    return std::pair(wish(a), civilizations[a]) < std::pair(wish(b), civilizations[b]);
  });

  std::vector<LineStyle> styles(civilizations.size(), LineStyle{picked.value_or(clBlack)});
  std::vector<bool> taken(colours.size());
  std::size_t takenCount = 0;
  int round = 0;
  for (const std::size_t k : order) {
    if (picked && k == pickedLine) continue;
    if (takenCount == colours.size()) {
      std::fill(taken.begin(), taken.end(), false);
      takenCount = 0;
      ++round;
    }
    std::size_t colour = wish(k);
    while (taken[colour]) colour = (colour + 1) % colours.size();
    taken[colour] = true;
    ++takenCount;
    styles[k] = {colours[colour], static_cast<LineDash>(round % kLineDashes)};
  }
  return styles;
}
