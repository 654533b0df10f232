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

const LineStyle* CivilizationStyles::Given(const std::string& civilization) const {
  const auto found = std::ranges::find(given_, civilization, &std::pair<std::string, LineStyle>::first);
  return found == given_.end() ? nullptr : &found->second;
}

bool CivilizationStyles::Taken(const LineStyle& style) const {
  return std::ranges::any_of(given_, [&](const auto& civilization) { return civilization.second == style; });
}

LineStyle CivilizationStyles::FreeStyle(const std::vector<Color>& colours, std::size_t wish) const {
  for (int round = 0;; ++round) {
    const auto dash = static_cast<LineDash>(round % kLineDashes);
    for (std::size_t k = 0; k < colours.size(); ++k) {
      const LineStyle style{colours[(wish + k) % colours.size()], dash};
      if (!Taken(style)) return style;
    }
  }
}

// New civilisations claim colours in the order of the colour their name
// asks for (then of their names): each takes that colour or, when it is
// taken, the next one free. The order depends on the names alone.
std::vector<LineStyle> CivilizationStyles::StylesOf(std::span<const std::string> civilizations,
                                                    std::optional<std::size_t> pickedLine,
                                                    std::optional<Color> picked) {
  if (picked && pickedLine && *pickedLine < civilizations.size() && !Given(civilizations[*pickedLine])) {
    given_.emplace_back(civilizations[*pickedLine], FreeStyle({*picked}, 0));
  }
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
  for (const std::size_t k : order) {
    if (!Given(civilizations[k])) given_.emplace_back(civilizations[k], FreeStyle(colours, wish(k)));
  }
  std::vector<LineStyle> styles;
  for (const std::string& civilization : civilizations) styles.push_back(*Given(civilization));
  return styles;
}
