// The colours and dashes of the civilisations' lines in the views of our own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "chart/civilization_colours.h"
#include "chart/player_palette.h"
#include "chart/seen_colour.h"
#include "platform/drawing/image.h"

namespace {

const std::vector<std::string> kEight = {"English", "Celts", "Mongols", "Koreans",
                                         "Romans",  "Dutch", "Aztecs",  "Zulus"};

TEST(CivilizationLineStyles, ACivilisationKeepsItsColourWhateverOrderTheSaveListsItIn) {
  const std::vector<LineStyle> styles = CivilizationLineStyles(kEight, std::nullopt, std::nullopt);
  std::vector<std::string> reversed(kEight.rbegin(), kEight.rend());
  const std::vector<LineStyle> again = CivilizationLineStyles(reversed, std::nullopt, std::nullopt);
  for (std::size_t k = 0; k < kEight.size(); ++k) EXPECT_EQ(styles[k], again[kEight.size() - 1 - k]) << kEight[k];
}

TEST(CivilizationLineStyles, NineLinesDifferInColourWhateverIsPicked) {
  std::vector<std::string> nine = kEight;
  nine.push_back("Persians");
  const Color picks[] = {clBlack, {0x33, 0x22, 0x88}, {0x55, 0xAA, 0x55}, {0x00, 0x77, 0x77}, {0xFF, 0xFF, 0xFF}};
  for (const Color pick : picks) {
    const std::vector<LineStyle> styles = CivilizationLineStyles(nine, 2, pick);
    std::set<std::uint32_t> colours;
    for (const LineStyle& style : styles) {
      colours.insert(Image::WordOf(style.color));
      EXPECT_EQ(style.dash, LineDash::Solid);
    }
    EXPECT_EQ(colours.size(), 9u) << ToHex(pick);
    EXPECT_EQ(styles[2].color, pick);
  }
}

TEST(CivilizationLineStyles, BeyondNineLinesSharingAColourDifferInDashes) {
  std::vector<std::string> names;
  for (int k = 0; k < 32; ++k) names.push_back("Civilisation " + std::to_string(k));
  const std::vector<LineStyle> styles = CivilizationLineStyles(names, std::nullopt, std::nullopt);
  std::set<std::pair<std::uint32_t, LineDash>> distinct;
  for (const LineStyle& style : styles) distinct.insert({Image::WordOf(style.color), style.dash});
  EXPECT_EQ(distinct.size(), 32u);
  EXPECT_EQ(std::ranges::count(styles, LineDash::Solid, &LineStyle::dash), 9);
  EXPECT_EQ(std::ranges::count(styles, LineDash::DashDotted, &LineStyle::dash), 5);
}

TEST(ColoursBeside, LeavesOutThePalettesColourNearestAMistakablePickAndPutsTheOtherMistakableOnesLast) {
  EXPECT_EQ(ColoursBeside(std::nullopt), std::vector<Color>(kPlayerPalette.begin(), kPlayerPalette.end()));
  EXPECT_EQ(ColoursBeside(clBlack).size(), 9u);  // black is mistakable for none of them
  const Color indigo = kPlayerPalette[0];
  const std::vector<Color> beside = ColoursBeside(indigo);
  EXPECT_EQ(beside.size(), 8u);
  EXPECT_EQ(std::ranges::count(beside, indigo), 0);
  // A pick that four of the palette's colours can be mistaken for: they come last.
  const std::vector<Color> crowded = ColoursBeside(Color{0x00, 0x77, 0x77});
  ASSERT_EQ(crowded.size(), 8u);
  bool mistakableSeen = false;
  for (const Color colour : crowded) {
    const bool mistakable = LeastSeenDifference(colour, {0x00, 0x77, 0x77}) < 20;
    EXPECT_FALSE(mistakableSeen && !mistakable) << ToHex(colour);
    mistakableSeen = mistakableSeen || mistakable;
  }
  EXPECT_TRUE(mistakableSeen);
}

}  // namespace
