#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chart/player_palette.h"
#include "chart/seen_colour.h"
#include "platform/drawing/image.h"

namespace {

// The Windows colour dialog's 48 basic colours: what a player most often picks.
const Color kBasicColors[] = {
    {255, 128, 128}, {255, 255, 128}, {128, 255, 128}, {0, 255, 128},  {128, 255, 255}, {0, 128, 255},
    {255, 128, 192}, {255, 128, 255}, {255, 0, 0},     {255, 255, 0},  {128, 255, 0},   {0, 255, 64},
    {0, 255, 255},   {0, 128, 192},   {128, 128, 192}, {255, 0, 255},  {128, 64, 64},   {255, 128, 64},
    {0, 255, 0},     {0, 128, 128},   {0, 64, 128},    {128, 128, 255}, {128, 0, 64},   {255, 0, 128},
    {128, 0, 0},     {255, 128, 0},   {0, 128, 0},     {0, 128, 64},   {0, 0, 255},     {0, 0, 160},
    {128, 0, 128},   {128, 0, 255},   {64, 0, 0},      {128, 64, 0},   {0, 64, 0},      {0, 64, 64},
    {0, 0, 128},     {0, 0, 64},      {64, 0, 64},     {64, 0, 128},   {0, 0, 0},       {128, 128, 0},
    {128, 128, 64},  {128, 128, 128}, {64, 128, 128},  {192, 192, 192}, {64, 0, 64},    {255, 255, 255},
};

// Values worked out apart from the program, one sight at a time.
TEST(LeastSeenDifference, IsTheLeastCie1976DifferenceOverNormalSightAndTheThreeDichromacies) {
  const struct {
    Color a;
    Color b;
    double difference;
    std::string closestFor;
  } cases[] = {
      {clBlack, clWindow, 100.0, "every sight"},
      {{200, 0, 0}, {0x11, 0x77, 0x33}, 14.920, "protanopia (normal sight: 112.969)"},
      {{0, 128, 0}, {0x11, 0x77, 0x33}, 3.659, "tritanopia"},
      {{255, 255, 0}, {0xDD, 0xCC, 0x77}, 17.416, "tritanopia"},
      {{0, 0, 255}, {0x33, 0x22, 0x88}, 22.541, "tritanopia"},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(LeastSeenDifference(c.a, c.b), c.difference, 0.001) << c.closestFor;
    EXPECT_NEAR(LeastSeenDifference(c.b, c.a), c.difference, 0.001) << c.closestFor;
  }
}

TEST(PlayerPalette, EightColoursOrMoreThatStayApartForColourBlindEyes) {
  // The eight players of a full game get eight colours.
  std::set<std::uint32_t> eight;
  for (std::size_t k = 0; k < 8; ++k) eight.insert(Image::WordOf(PlayerLineColor(k)));
  EXPECT_EQ(eight.size(), 8u);
  for (std::size_t a = 0; a < kPlayerPalette.size(); ++a) {
    // Off the grid's black and the chart's white.
    EXPECT_GT(LeastSeenDifference(kPlayerPalette[a], clBlack), 20) << "colour " << a;
    EXPECT_GT(LeastSeenDifference(kPlayerPalette[a], clWindow), 20) << "colour " << a;
    for (std::size_t b = a + 1; b < kPlayerPalette.size(); ++b) {
      EXPECT_GT(LeastSeenDifference(kPlayerPalette[a], kPlayerPalette[b]), 15) << "colours " << a << " and " << b;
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

TEST(PlayerLineColors, GivesThePaletteInTurnAndTheChosenColourToThePlayerInEntryZero) {
  constexpr Color kChosen{0, 0, 0};  // unlike every palette colour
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

// With a colour picked for the player in entry 0 (wherever that player lies
// among the others), no other line of a game of eight takes a colour that
// could be mistaken for it, and they stay apart from one another while the
// palette has colours enough.
TEST(PlayerLineColors, NoOtherLineLooksLikeThePickedColour) {
  std::vector<Color> picks(std::begin(kBasicColors), std::end(kBasicColors));
  picks.insert(picks.end(), kPlayerPalette.begin(), kPlayerPalette.end());
  for (int red = 0; red <= 255; red += 51) {
    for (int green = 0; green <= 255; green += 51) {
      for (int blue = 0; blue <= 255; blue += 51) {
        picks.push_back({static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)});
      }
    }
  }
  const std::vector<PlayerSeries> eight = PlayersNumbered({1, 2, 3, 4, 5, 6, 7, 8});
  for (const Color pick : picks) {
    const std::size_t around = PaletteAround(pick).size();
    EXPECT_GE(around, 4u) << ToHex(pick);
    for (const std::int32_t entryZero : {1, 5}) {
      const std::vector<Color> colors = PlayerLineColors(eight, entryZero, pick);
      ASSERT_EQ(colors.size(), 8u);
      for (std::size_t k = 0; k < colors.size(); ++k) {
        if (eight[k].Player == entryZero) {
          EXPECT_EQ(colors[k], pick) << ToHex(pick);
          continue;
        }
        EXPECT_GE(LeastSeenDifference(colors[k], pick), 20)
            << ToHex(pick) << ": player " << eight[k].Player << " in " << ToHex(colors[k]);
        for (std::size_t other = 0; other < k && entryZero == 1 && around >= 7; ++other) {
          EXPECT_NE(colors[other], colors[k]) << ToHex(pick) << ": players " << other + 1 << " and " << k + 1;
        }
      }
    }
  }
}

}  // namespace

// A dark swatch on a dark band gets an outline; on a light band it needs none.
TEST(SwatchOutline, IsDrawnWhereTheSwatchWouldBeLostOnTheBand) {
  const Color darkBand{0x30, 0x30, 0x30};
  const Color lightBand{0xF0, 0xF0, 0xF0};
  EXPECT_TRUE(SwatchNeedsOutline(Color{0, 0, 0}, darkBand));
  EXPECT_TRUE(SwatchNeedsOutline(Color{0x40, 0x40, 0x48}, darkBand));
  EXPECT_FALSE(SwatchNeedsOutline(Color{0xCC, 0x66, 0x77}, darkBand));
  EXPECT_FALSE(SwatchNeedsOutline(Color{0, 0, 0}, lightBand));
  EXPECT_TRUE(SwatchNeedsOutline(Color{0xF0, 0xF0, 0xF0}, lightBand));
}
