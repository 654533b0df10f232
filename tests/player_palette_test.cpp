/*
 * The tests check that the palette's colours can be told apart by normal and colour-blind eyes,
 * and that players receive them in turn. For the first, a colour is made linear, passed through a
 * matrix for the kind of sight and turned into CIELAB, where distance stands for visible
 * difference. For the second, lists of player numbers are turned into series and their colours
 * compared with those expected.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chart/player_palette.h"
#include "platform/drawing/image.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

// How people with each kind of full dichromacy see linear RGB (Machado,
// Oliveira and Fernandes, 2009, severity 1), beside normal sight.
const struct {
  std::string sight;
  // Rows give the red, green and blue that are seen. Each row sums to about 1, so white and greys
  // stay as they are: 0.152286 + 1.052583 - 0.204868 is 1.000001.
  Matrix toSeen;
} kSights[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Undoes the sRGB curve, because the matrices and the weights in LabSeen hold for linear light
// only. Channel 128 gives about 0.216, not 0.5.
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB (D65) of a colour as seen with the given sight.
Triple LabSeen(Color color, const Matrix& toSeen) {
  const Triple rgb = {Linear(color.red), Linear(color.green), Linear(color.blue)};
  Triple seen{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t k = 0; k < 3; ++k) seen[i] += toSeen[i][k] * rgb[k];
    // The matrices can leave the range of a channel: pure green under protanopia gives a red of
    // 1.052583, which is cut to 1.
    seen[i] = std::clamp(seen[i], 0.0, 1.0);
  }
  const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
  const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
  const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
  // A cube root, with a straight line near zero where the root would be too steep. At 0 it gives
  // 16/116, which makes the lightness of black exactly 0.
  const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The CIE 1976 colour difference.
double Difference(const Triple& a, const Triple& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

TEST(PlayerPalette, EightColoursOrMoreThatStayApartForColourBlindEyes) {
  // The eight players of a full game get eight colours.
  std::set<std::uint32_t> eight;
  // Equal colours would fall together in the set, so a size of eight proves them all different.
  for (std::size_t k = 0; k < 8; ++k) eight.insert(Image::WordOf(PlayerLineColor(k)));
  EXPECT_EQ(eight.size(), 8u);
  for (const auto& sight : kSights) {
    for (std::size_t a = 0; a < kPlayerPalette.size(); ++a) {
      const Triple seen = LabSeen(kPlayerPalette[a], sight.toSeen);
      // Off the grid's black and the chart's white.
      EXPECT_GT(Difference(seen, LabSeen(clBlack, sight.toSeen)), 20) << sight.sight << ", colour " << a;
      EXPECT_GT(Difference(seen, LabSeen(clWindow, sight.toSeen)), 20) << sight.sight << ", colour " << a;
      // Starts after a, so each pair is compared once and no colour with itself.
      for (std::size_t b = a + 1; b < kPlayerPalette.size(); ++b) {
        EXPECT_GT(Difference(seen, LabSeen(kPlayerPalette[b], sight.toSeen)), 12)
            << sight.sight << ", colours " << a << " and " << b;
      }
    }
  }
}

TEST(PlayerPalette, StartsAgainAfterItsLastColour) {
  for (std::size_t k = 0; k < kPlayerPalette.size(); ++k) {
    EXPECT_EQ(PlayerLineColor(k), kPlayerPalette[k]);
    EXPECT_EQ(PlayerLineColor(k + kPlayerPalette.size()), kPlayerPalette[k]);
  }
}

std::vector<PlayerSeries> PlayersNumbered(const std::vector<std::int32_t>& numbers) {
  std::vector<PlayerSeries> players;
  for (const std::int32_t number : numbers) players.push_back({number, {}});
  return players;
}

// The chosen colour replaces the palette's at that player's place in the list and shifts nobody:
// with players 1, 4, 7 and 4 chosen, 7 still gets the third colour. The last case puts the tenth
// player back on the first colour, so it holds for a palette of nine and must change with its
// size.
TEST(PlayerLineColors, GivesThePaletteInTurnAndTheChosenColourToThePlayerInEntryZero) {
  constexpr Color kChosen{200, 0, 0};
  const struct {
    std::string name;
    std::vector<std::int32_t> players;
    std::optional<std::int32_t> entryZero;
    std::optional<Color> chosen;
    std::vector<Color> colors;
  } cases[] = {
      {"entry 0 holds the second player", {1, 4, 7}, 4, kChosen, {kPlayerPalette[0], kChosen, kPlayerPalette[2]}},
      {"no colour chosen", {1, 4, 7}, 4, std::nullopt, {kPlayerPalette[0], kPlayerPalette[1], kPlayerPalette[2]}},
      {"no player in entry 0", {2, 3}, std::nullopt, kChosen, {kPlayerPalette[0], kPlayerPalette[1]}},
      {"no players", {}, std::nullopt, kChosen, {}},
      {"ten players: the palette starts again",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       1,
       kChosen,
       {kChosen, kPlayerPalette[1], kPlayerPalette[2], kPlayerPalette[3], kPlayerPalette[4], kPlayerPalette[5],
        kPlayerPalette[6], kPlayerPalette[7], kPlayerPalette[8], kPlayerPalette[0]}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlayerLineColors(PlayersNumbered(c.players), c.entryZero, c.chosen), c.colors) << c.name;
  }
}

}  // namespace
