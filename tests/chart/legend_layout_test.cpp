// The legend below the plot: entries wrapped into rows that lie whole inside
// the band, at any width, scale and length of name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/legend_layout.h"
#include "chart/margin_text.h"

namespace {

// A text as wide as `perCharacter` units times its characters (UTF-8 code points).
TextWidth FixedPitch(int perCharacter) {
  return [perCharacter](std::string_view text) {
    int characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters * perCharacter;
  };
}

const std::vector<std::string> kEightCivilisations = {"Chinese", "Aztecs", "Americans", "Iroquois",
                                                      "Incans",  "Mayans", "Dutch",     "Mongols"};

const std::vector<std::string> kAllCivilisations = {
    "Barbarians", "Romans",  "Egyptians", "Greeks",   "Babylonians",   "Germans", "Russians", "Chinese",
    "Americans",  "Japanese", "French",    "Indians",  "Persians",      "Aztecs",  "Zulus",    "Iroquois",
    "English",    "Mongols", "Spanish",   "Vikings",  "Ottomans",      "Celts",   "Arabs",    "Carthaginians",
    "Koreans",    "Sumerians", "Hittites", "Dutch",    "Portuguese",    "Byzantines", "Incans", "Mayans"};

LegendMetrics Scaled(double ratio) {
  const auto s = [ratio](int units) { return static_cast<int>(std::lround(units * ratio)); };
  const LegendMetrics units;
  return {s(units.swatchWidth), s(units.swatchHeight), s(units.swatchGap), s(units.entryGap),
          s(units.rowHeight),   s(units.rowGap),       s(units.padding)};
}

bool Inside(const Rect& r, int width, int height) {
  return r.left >= 0 && r.top >= 0 && r.left + r.width <= width && r.top + r.height <= height;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// Every swatch and name inside the band, no two entries over each other,
// and the entries in reading order.
void ExpectWholeAndApart(const LegendLayout& layout, int bandWidth, const std::string& name) {
  for (std::size_t k = 0; k < layout.places.size(); ++k) {
    const LegendPlace& place = layout.places[k];
    EXPECT_TRUE(Inside(place.swatch, bandWidth, layout.height)) << name << ", entry " << k;
    EXPECT_TRUE(Inside(place.nameBox, bandWidth, layout.height)) << name << ", entry " << k;
    for (std::size_t other = 0; other < k; ++other) {
      for (const Rect& a : {place.swatch, place.nameBox}) {
        for (const Rect& b : {layout.places[other].swatch, layout.places[other].nameBox}) {
          EXPECT_FALSE(Overlap(a, b)) << name << ", entries " << other << " and " << k;
        }
      }
    }
    if (k > 0) {
      const LegendPlace& before = layout.places[k - 1];
      const bool sameRow = place.nameBox.top == before.nameBox.top;
      EXPECT_TRUE(sameRow ? place.swatch.left > before.nameBox.left
                          : place.swatch.left == 0 && place.nameBox.top > before.nameBox.top)
          << name << ", entry " << k;
    }
  }
}

// The smallest window (540 units wide) at 100 % to 250 %, with a font of 6
// units per character (MS Sans Serif at 8 points is about 5): eight players
// on two rows, all 32 whole on a few more.
TEST(LayOutLegend, ShowsEightOrAll32PlayersWholeAtTheSmallestWindowAtAnyScale) {
  const struct {
    std::string name;
    const std::vector<std::string>* names;
    int rowsAt100;
  } legends[] = {{"8 players", &kEightCivilisations, 2}, {"32 players", &kAllCivilisations, 5}};
  for (const auto& legend : legends) {
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 2.5}) {
      const std::string name = legend.name + " at " + std::to_string(ratio);
      const int bandWidth = static_cast<int>(std::lround(540 * ratio)) - 2 * static_cast<int>(std::lround(8 * ratio));
      const LegendMetrics metrics = Scaled(ratio);
      const LegendLayout layout =
          LayOutLegend(*legend.names, bandWidth, metrics, FixedPitch(static_cast<int>(std::lround(6 * ratio))));
      ASSERT_EQ(layout.places.size(), legend.names->size()) << name;
      for (std::size_t k = 0; k < layout.places.size(); ++k) EXPECT_EQ(layout.places[k].name, (*legend.names)[k]);
      ExpectWholeAndApart(layout, bandWidth, name);
      EXPECT_EQ(layout.height, 2 * metrics.padding + layout.rows * metrics.rowHeight + (layout.rows - 1) * metrics.rowGap)
          << name;
      if (ratio == 1.0) {
        EXPECT_EQ(layout.rows, legend.rowsAt100) << name;
      }
      // The band leaves most of the smallest window to the plot.
      EXPECT_LT(layout.height, 540 * ratio / 4) << name;
    }
  }
}

TEST(LayOutLegend, WrapsAtTheBandsEdgeAndCutsANameNoRowHolds) {
  const TextWidth width = FixedPitch(6);
  const LegendMetrics metrics;  // swatch 14 + gap 4, 12 between entries
  const struct {
    std::string name;
    std::vector<std::string> names;
    int bandWidth;
    int rows;
    std::vector<std::string> shown;
    std::vector<bool> headings = {};
  } cases[] = {
      {"no entries", {}, 400, 0, {}},
      {"two that just fit on a row", {"Romans", "Greeks"}, 18 + 36 + 12 + 18 + 36, 1, {"Romans", "Greeks"}},
      {"one unit short: the second wraps", {"Romans", "Greeks"}, 18 + 36 + 12 + 18 + 35, 2, {"Romans", "Greeks"}},
      {"a name wider than the band", {"game-259-turns.SAV", "Celts"}, 18 + 60, 2, {"game-259-…", "Celts"}},
      {"a band narrower than a swatch and an ellipsis", {"Zulus"}, 10, 1, {""}},
      {"each save's heading starts a row, its entries after it",
       {"game-259", "English", "Celts", "game-60", "English"}, 400, 2,
       {"game-259", "English", "Celts", "game-60", "English"}, {true, false, false, true, false}},
      {"a heading wider than the band keeps its start and end",
       {"game-259-turns-autosave", "Celts"}, 60, 2, {"game-…save", "Celts"}, {true, false}},
  };
  for (const auto& c : cases) {
    const LegendLayout layout = LayOutLegend(c.names, c.bandWidth, metrics, width, c.headings);
    EXPECT_EQ(layout.rows, c.rows) << c.name;
    for (std::size_t k = 0; k < c.headings.size() && k < layout.places.size(); ++k) {
      if (c.headings[k]) {
        EXPECT_EQ(layout.places[k].swatch.width, 0) << c.name;
        EXPECT_EQ(layout.places[k].nameBox.left, 0) << c.name;
      }
    }
    std::vector<std::string> shown;
    for (const LegendPlace& place : layout.places) shown.push_back(place.name);
    EXPECT_EQ(shown, c.shown) << c.name;
    ExpectWholeAndApart(layout, c.bandWidth, c.name);
    if (c.names.empty()) {
      EXPECT_EQ(layout.height, 0) << c.name;
    }
  }
}

// With a width of 3 units a byte, a start cut inside a character is narrower
// than the whole character: the cut must still fall between characters.
TEST(ElidedToWidth, NeverCutsInsideACharacterEvenWhereThatWouldFit) {
  const TextWidth threePerByte = [](std::string_view text) { return 3 * static_cast<int>(text.size()); };
  const struct {
    std::string text;
    int maxWidth;
    std::string shown;
  } cases[] = {
      {"\u00e9\u00e9\u00e9\u00e9", 9 + 3 * 3, "\u00e9\u2026"},      // the ellipsis is 3 bytes
      {"\u5143\u671d\u4eba", 9 + 3 * 5, "\u5143\u2026"},
      {"a\U0001F600\U0001F600", 9 + 3 * 4, "a\u2026"},
  };
  for (const auto& c : cases) EXPECT_EQ(ElidedToWidth(c.text, c.maxWidth, threePerByte), c.shown) << c.text;
}

TEST(ElidedToWidth, KeepsTheLongestStartThatFitsWithAnEllipsisCutBetweenCharacters) {
  const TextWidth width = FixedPitch(6);
  const struct {
    std::string text;
    int maxWidth;
    std::string shown;
  } cases[] = {
      {"Mongols", 42, "Mongols"},
      {"Mongols", 41, "Mongo…"},
      {"Carthaginians", 30, "Cart…"},
      {"Mexicas é", 54, "Mexicas é"},
      {"Mexicas é", 53, "Mexicas…"},
      {"\u00e9\u00e9\u00e9\u00e9", 18, "\u00e9\u00e9…"},
      {"\u5143\u671d\u4eba", 12, "\u5143…"},
      {"Zulus", 6, "…"},
      {"Zulus", 5, ""},
      {"", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ElidedToWidth(c.text, c.maxWidth, width), c.shown) << c.text << " in " << c.maxWidth;
}

// The band's note keeps what matters most, its start: the folder followed
// keeps its start and its end, cut in its middle to leave room for what
// went wrong, and the note is cut at its end, where the save loaded last
// stands.
TEST(NoteWithin, KeepsTheFolderAndWhatWentWrongAndCutsWhatMattersLeast) {
  const TextWidth onePerByte = [](std::string_view text) { return static_cast<int>(text.size()); };
  const std::string head = "Following /home/player/games/civ3/Saves";           // 39 bytes
  const std::string rest = " - 'x.SAV' is empty. - last loaded: Auto/game.SAV";  // 49 bytes
  const struct {
    int width;
    std::string note;
  } cases[] = {
      {39 + 49, head + rest},
      {39 + 49 - 1, head + " - 'x.SAV' is empty. - last loaded: Auto/game\u2026"},  // "…" is 3 bytes
      {60, "Following /hom\u2026es/civ3/Saves - 'x.SAV' is empty. - last\u2026"},
      {20, "Foll\u2026ves - 'x.S\u2026"},
  };
  for (const auto& c : cases) EXPECT_EQ(NoteWithin(head + rest, c.width, onePerByte), c.note) << c.width;
  EXPECT_EQ(NoteWithin(head, 20, onePerByte), "Following /home/p\u2026");  // one clause: cut at its end
}

TEST(MiddleElidedToWidth, KeepsTheStartAndTheEnd) {
  const TextWidth onePerByte = [](std::string_view text) { return static_cast<int>(text.size()); };
  const struct {
    std::string text;
    int maxWidth;
    std::string shown;
  } cases[] = {
      {"/home/player/Saves", 18, "/home/player/Saves"},
      {"/home/player/Saves", 17, "/home/p\u2026r/Saves"},
      {"/home/player/Saves", 4, "/\u2026"},
      {"/home/player/Saves", 3, "\u2026"},
      {"/home/player/Saves", 2, ""},
      {"\u5143\u671d\u4eba\u5143", 9, "\u5143\u2026\u5143"},  // whole characters only
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MiddleElidedToWidth(c.text, c.maxWidth, onePerByte), c.shown) << c.text << " in " << c.maxWidth;
  }
}

}  // namespace
