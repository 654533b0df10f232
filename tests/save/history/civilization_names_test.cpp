// The names of a save's civilisations: the player sections, the race list
// and the standard races, read from small images.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "save/history/civilization_names.h"
#include "save/history/windows_1252.h"
#include "save/implode/explode.h"
#include "tests/support/save_images.h"
#include "tests/support/test_files.h"

namespace {

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes joined = {'C', 'I', 'V', '3'};
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

void Put32At(Bytes& bytes, std::size_t at, std::int32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// The decompressed bytes of a file, empty when it cannot be decompressed.
Bytes ExplodedFile(const std::string& path) {
  const TempDir dir;
  const std::string out = dir.File("image.bin");
  return Explode(path.c_str(), out.c_str()) == ExplodeStatus::Done ? ReadBytes(out) : Bytes{};
}

std::int32_t Int32At(const Bytes& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(value);
}

// Empties the noun of each record of the image's race list: 112 bytes after
// the record's "RACE_".
void ForgetNouns(Bytes& image) {
  const std::string text(image.begin(), image.end());
  const std::size_t list = text.find("RACE");
  std::size_t at = list + 8;
  for (std::int32_t k = 0; k < Int32At(image, list + 4); ++k) {
    const auto length = static_cast<std::size_t>(Int32At(image, at));
    image[text.find("RACE_", at + 4) + 112] = 0;
    at += 4 + length;
  }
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
  const Bytes players = LeaderSections({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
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
      {"race_english", ""},                   // the whole key in any case
      {"RACE_GERMAN", ""},                    // a standard key's start is not the key
      {"RACE_CARTHAGINIANS", ""},             // the longest standard key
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
        {8, std::string(40, 'B')},
        {9, "English"},
        {10, "Player 10"},
        {11, "Carthaginians"}}},
      {"the players' sections before the race list", Joined({players, list}), {{1, "Ptolemaics"}, {3, "Chinese"}}},
      {"a race index at or past the count", Joined({RaceList({{"RACE_ROMANS", "Romans"}}), LeaderSections({0, 1, 17})}),
       {{0, "Romans"}, {1, "Player 1"}, {2, "Player 2"}}},
      {"an empty race list", Joined({RaceList({}), LeaderSections({16})}), {{0, "Player 0"}}},
  });
}

TEST(CivilizationNames, ARaceListOfSixtyFourRecordsIsRead) {
  std::vector<RaceText> races;
  for (int k = 0; k < 64; ++k) races.push_back({"RACE_" + std::to_string(k), "Race " + std::to_string(k)});
  ExpectNames({{"64 races", Joined({RaceList(races), LeaderSections({0, 63})}), {{0, "Race 0"}, {1, "Race 63"}}}});
}

// The race list of a real scenario, its nouns taken out: each key is one of
// the standard rules', spelled as the game's editor spells it.
TEST(CivilizationNames, TheStandardKeysAreTheOnesRealRaceListsUse) {
  const std::filesystem::path fixtures = std::filesystem::path(TALLYSCOPE_SOURCE_DIR) / ".." / "shared" / "fixtures";
  const struct {
    const char* file;
    std::vector<std::string> nouns;
  } cases[] = {
      {"scenario-rome.biq",
       {"Barbarians", "Romans", "Egyptians", "Greeks", "Babylonians", "Persians", "Celts", "Carthaginians"}},
      {"scenario-demo.biq",
       {"Barbarians", "Romans", "Egyptians", "Greeks", "Vikings", "Mongols", "Persians", "Celts", "Carthaginians"}},
  };
  for (const auto& c : cases) {
    const std::filesystem::path scenario = fixtures / c.file;
    if (!std::filesystem::exists(scenario)) GTEST_SKIP() << "needs the real files in " << fixtures << ", which is absent here";
    Bytes image = ExplodedFile(scenario.string());
    ASSERT_FALSE(image.empty()) << c.file;
    ForgetNouns(image);
    std::vector<std::int32_t> races;
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(c.nouns.size()); ++k) races.push_back(k);
    const Bytes players = LeaderSections(races);
    image.insert(image.end(), players.begin(), players.end());
    const CivilizationNames names = NamesOf(image);
    for (std::size_t k = 0; k < c.nouns.size(); ++k) EXPECT_EQ(names.Of(static_cast<std::int32_t>(k)), c.nouns[k]) << c.file;
  }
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

  // One that ends exactly where its noun does.
  Bytes exactly = Joined({RaceList({{"RACE_ROMANS", "Latins"}}), LeaderSections({0})});
  Put32At(exactly, 4 + 8, 4 + 24 + 32 + 40 + 40 + 40);

  Bytes countAbove = Joined({list, players});
  Put32At(countAbove, 4 + 4, 65);
  Bytes countBelow = Joined({list, players});
  Put32At(countBelow, 4 + 4, -1);
  ExpectNames({
      {"the second record cut off", cut, {{0, "Romans"}, {1, "Player 1"}}},
      {"a record of negative length", negative, {{0, "Player 0"}, {1, "Player 1"}}},
      {"a record without a key", noKey, {{0, "Player 0"}}},
      {"a record too short for its noun", tooShort, {{0, "Player 0"}}},
      {"a record that ends with its noun", exactly, {{0, "Latins"}}},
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

// A code point in UTF-8.
std::string Utf8Of(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800) return {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
  return {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

TEST(Windows1252, EveryByteDecodesAsIconvDecodesIt) {
  // Bytes 0x80 to 0x9F as `iconv -f WINDOWS-1252` gives them (U+FFFD where it
  // refuses the byte); below and above them, each byte is its own code point.
  constexpr char32_t kFrom80[32] = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
  };
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t expected = byte >= 0x80 && byte < 0xA0 ? kFrom80[byte - 0x80] : static_cast<char32_t>(byte);
    EXPECT_EQ(Utf8FromWindows1252(std::string(1, static_cast<char>(byte))), Utf8Of(expected)) << byte;
  }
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
