// The names of a save's civilisations: the player sections, the race list
// and the standard races, read from small images.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "save/history/civilization_names.h"
#include "save/history/windows_1252.h"
#include "tests/support/save_images.h"

namespace {

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes joined = {'C', 'I', 'V', '3'};
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

Bytes Cut(Bytes bytes, std::size_t length) {
  bytes.resize(length);
  return bytes;
}

void Put32At(Bytes& bytes, std::size_t at, std::int32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

CivilizationNames NamesOf(const Bytes& image) {
  return ReadCivilizationNames(image.data(), static_cast<std::int32_t>(image.size()));
}

struct NamesCase {
  const char* name;
  Bytes image;
  std::vector<std::pair<std::int32_t, std::string>> expected;  // player, name
};

void ExpectNames(const std::vector<NamesCase>& cases) {
  for (const NamesCase& c : cases) {
    const CivilizationNames names = NamesOf(c.image);
    for (const auto& [player, name] : c.expected) EXPECT_EQ(names.Of(player), name) << c.name << ", player " << player;
  }
}

TEST(CivilizationNames, WithoutARaceListTheStandardRacesAreNamedByIndex) {
  // The long real game's players: races 16, 21, 17 and 24; player 5 has no civilisation.
  const Bytes game = LeaderSections({0, 16, 21, 17, 24, -1});
  Bytes twice = LeaderSections({0, 16});
  const Bytes later = LeaderSection(1, 1);
  twice.insert(twice.end(), later.begin(), later.end());
  Bytes shortSection = LeaderSection(2, 3);
  Put32At(shortSection, 4, 7);  // too short to hold the race index
  Bytes runsPast = LeaderSections({0, 16, 21});
  runsPast.resize(runsPast.size() - 1);  // the last section's last byte is cut off

  ExpectNames({
      {"a game", Joined({game}),
       {{0, "Barbarians"}, {1, "English"}, {2, "Celts"}, {3, "Mongols"}, {4, "Koreans"}, {5, "Player 5"}}},
      {"first and last standard races", Joined({LeaderSections({31, 0, 30})}),
       {{0, "Mayans"}, {1, "Barbarians"}, {2, "Incans"}}},
      {"race index past the standard races", Joined({LeaderSections({0, 32, -2})}),
       {{1, "Player 1"}, {2, "Player 2"}}},
      {"player without a section, or past the slots", Joined({game}),
       {{6, "Player 6"}, {31, "Player 31"}, {32, "Player 32"}, {255, "Player 255"}, {-1, "Player -1"}}},
      {"the first section of a player counts", Joined({twice}), {{1, "English"}}},
      {"a section too short for the race index", Joined({shortSection}), {{2, "Player 2"}}},
      {"a section that runs past the end", Joined({runsPast}), {{1, "English"}, {2, "Player 2"}}},
      {"a marker whose player index is cut off", Cut(Joined({LeaderSection(1, 16)}), 4 + 10), {{1, "Player 1"}}},
      {"no sections at all", Joined({}), {{0, "Player 0"}, {1, "Player 1"}}},
      {"a player index outside the slots is no player's",
       Joined({LeaderSection(169, 1), LeaderSection(32, 2), LeaderSection(1, 16)}),
       {{1, "English"}, {169, "Player 169"}, {32, "Player 32"}}},
  });
}

TEST(CivilizationNames, ARaceListNamesByItsNounsOrTheStandardKeys) {
  const Bytes players = LeaderSections({0, 1, 2, 3, 4, 5, 6, 7, 8});
  const std::vector<RaceText> races = {
      {"RACE_BARBARIANS", "Barbarians"},
      {"RACE_EGYPTIANS", "Ptolemaics"},       // a scenario's own noun wins
      {"RACE_Mongols", "\xC3\xC9\xB9\xC5"},   // a localised noun: the key in any case
      {"RACE_CHINESE", ""},                   // no noun: the standard one
      {"RACE_MEXICAS", "Mexicas \xE9"},       // a mod's own, in Windows-1252
      {"RACE_NOBODY", ""},                    // a mod's own without a noun
      {"RACE_HOLY", "Holy \"Roman\", Empire"},
      {"RACE_EGYPTIANSX", "\x80uro"},         // not quite a standard key
      {"RACE_BYZANTINES", std::string(40, 'B')},  // a noun that fills its field
  };
  const Bytes list = RaceList(races);
  ExpectNames({
      {"the rules of each",
       Joined({list, players}),
       {{0, "Barbarians"},
        {1, "Ptolemaics"},
        {2, "Mongols"},
        {3, "Chinese"},
        {4, "Mexicas \xC3\xA9"},
        {5, "Player 5"},
        {6, "Holy \"Roman\", Empire"},
        {7, "\xE2\x82\xACuro"},
        {8, std::string(40, 'B')}}},
      {"the players' sections before the race list", Joined({players, list}), {{1, "Ptolemaics"}, {3, "Chinese"}}},
      {"a race index at or past the count", Joined({RaceList({{"RACE_ROMANS", "Romans"}}), LeaderSections({0, 1, 17})}),
       {{0, "Romans"}, {1, "Player 1"}, {2, "Player 2"}}},
      {"an empty race list", Joined({RaceList({}), LeaderSections({16})}), {{0, "Player 0"}}},
  });
}

TEST(CivilizationNames, ARaceListThatDoesNotFitNamesNoneOfWhatIsMissing) {
  const Bytes list = RaceList({{"RACE_ROMANS", "Romans"}, {"RACE_GREEKS", "Greeks"}});
  const Bytes players = LeaderSections({0, 1});
  Bytes cut = Joined({players, list});
  cut.resize(cut.size() - 1);  // the second record's last byte
  Bytes negative = Joined({list, players});
  Put32At(negative, 4 + 8, -5);  // the first record's length
  Bytes noKey = Joined({RaceList({{"ROMANS", "Romans"}}), LeaderSections({0})});
  Bytes tooShort = Joined({RaceList({{"RACE_ROMANS", "Romans"}}), LeaderSections({0})});
  // The record ends 40 bytes after the key's start (after one city's name):
  // no room for the noun.
  Put32At(tooShort, 4 + 8, 4 + 24 + 40);

  Bytes countAbove = Joined({list, players});
  Put32At(countAbove, 4 + 4, 65);
  Bytes countBelow = Joined({list, players});
  Put32At(countBelow, 4 + 4, -1);
  ExpectNames({
      {"the second record cut off", cut, {{0, "Romans"}, {1, "Player 1"}}},
      {"a record of negative length", negative, {{0, "Player 0"}, {1, "Player 1"}}},
      {"a record without a key", noKey, {{0, "Player 0"}}},
      {"a record too short for its noun", tooShort, {{0, "Player 0"}}},
      // More than 64 races, or fewer than none, is no race list: the standard races.
      {"a count above 64", countAbove, {{0, "Barbarians"}, {1, "Romans"}}},
      {"a negative count", countBelow, {{0, "Barbarians"}, {1, "Romans"}}},
      {"a count cut off", Joined({LeaderSections({0, 1}), Bytes{'R', 'A', 'C', 'E', 2, 0}}),
       {{0, "Barbarians"}, {1, "Romans"}}},
  });
}

TEST(CivilizationNames, NothingOutsideTheImageIsRead) {
  // Every length of a save with a race list: each ends inside a section or a
  // record somewhere; a sanitizer build sees any read past the end.
  const Bytes image = Joined({RaceList({{"RACE_ROMANS", "Romans"}, {"RACE_X", "X\xE9"}}), LeaderSections({0, 1})});
  for (std::size_t length = 0; length <= image.size(); ++length) {
    const Bytes cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
    const CivilizationNames names = NamesOf(cut);
    const std::string expected = length == image.size() ? "X\xC3\xA9" : "Player 1";
    EXPECT_EQ(names.Of(1), expected) << length;
  }
  EXPECT_EQ(ReadCivilizationNames(nullptr, 0).Of(0), "Player 0");
}

TEST(Windows1252, DecodesToUtf8) {
  const struct {
    std::string text;
    std::string utf8;
  } cases[] = {
      {"Plain", "Plain"},
      {"Mexicas \xE9", "Mexicas \xC3\xA9"},
      {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
      {"\x80\x8A\x9F", "\xE2\x82\xAC\xC5\xA0\xC5\xB8"},  // where it differs from Latin-1
      // The unassigned bytes: each U+FFFD.
      {"\x81\x8D\x8F\x90\x9D", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8FromWindows1252(c.text), c.utf8) << c.text;
}

}  // namespace
