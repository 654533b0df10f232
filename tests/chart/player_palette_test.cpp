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

}  // namespace

// A dark swatch on a dark band gets an outline; on a light band it needs none.
TEST(SwatchOutline, IsDrawnWhereTheSwatchWouldBeLostOnTheBand) {
  const Color darkBand{0x30, 0x30, 0x30};
  const Color lightBand{0xF0, 0xF0, 0xF0};
  EXPECT_TRUE(SwatchNeedsOutline(Color{0, 0, 0}, darkBand));
  EXPECT_TRUE(SwatchNeedsOutline(Color{0, 0, 0}, Color{0x32, 0x32, 0x32}));  // a dark theme's band, 20.8 apart
  EXPECT_TRUE(SwatchNeedsOutline(Color{0x40, 0x40, 0x48}, darkBand));
  EXPECT_FALSE(SwatchNeedsOutline(Color{0xCC, 0x66, 0x77}, darkBand));
  EXPECT_FALSE(SwatchNeedsOutline(Color{0, 0, 0}, lightBand));
  EXPECT_TRUE(SwatchNeedsOutline(Color{0xF0, 0xF0, 0xF0}, lightBand));
}
