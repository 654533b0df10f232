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

// The styles of one save's civilisations, alone in a figure.
std::vector<LineStyle> CivilizationLineStyles(const std::vector<std::string>& civilizations,
                                              std::optional<std::size_t> pickedLine, std::optional<Color> picked) {
  return CivilizationStyles().StylesOf(civilizations, pickedLine, picked);
}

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

// Saves of one game drawn together, each picked in a colour of its own:
// every civilisation keeps the style the first save gave it, and two
// civilisations never share one, whatever colour a later save picks.
TEST(CivilizationStyles, ACivilisationKeepsOneStyleAcrossTheSavesOfAFigure) {
  CivilizationStyles styles;
  const std::vector<std::string> late = {"English", "Celts", "Mongols", "Koreans"};
  const std::vector<std::string> early = {"English", "Mongols", "Celts"};
  const std::vector<LineStyle> first = styles.StylesOf(late, 0, clBlack);
  const std::vector<LineStyle> second = styles.StylesOf(early, 0, Color{0, 0, 200});
  const std::vector<LineStyle> third = styles.StylesOf(std::vector<std::string>{"Romans", "Mongols"}, 0, first[2].color);
  EXPECT_EQ(first[0].color, clBlack);
  EXPECT_EQ(second, (std::vector<LineStyle>{first[0], first[2], first[1]}));
  EXPECT_EQ(third[1], first[2]);
  // The Romans take the colour picked for them, dashed: the Mongols have it solid.
  EXPECT_EQ(third[0], (LineStyle{first[2].color, LineDash::Dashed}));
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
