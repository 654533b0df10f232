#pragma once

#include <array>
#include <cstdint>
#include <string>

// Which civilisation each player of a save plays, read from two kinds of
// section of a save image (everything little-endian):
//
// One section per player slot:
//
//   L        "LEAD"
//   L + 4    the section's length, in bytes from L + 8 on
//   L + 8    the player index, 0 to 31 (0 the barbarians): the player
//            number that the history's entries carry
//   L + 12   the race index, -1 for a slot without a civilisation
//
// A save made with rules of its own carries their race list:
//
//   R        "RACE"
//   R + 4    the number of races, at most 64
//   R + 8    the races' records, one after the other: a 32-bit length,
//            then that many bytes
//
// Inside a record the race's key, a NUL-padded text of 32 bytes that
// begins "RACE_" (such as "RACE_ROMANS"), is followed, counted from its
// start, by the adjective at 32, the country's name at 72 and the noun at
// 112 ("Romans"), each a NUL-padded text of 40 bytes in the Windows code
// page of the game's language. A save without a race list plays by the
// standard rules, whose 32 races have names of their own.

// The player slots a save has.
inline constexpr int kPlayerSlots = 32;

// The names of a save's players, by player number.
class CivilizationNames {
 public:
  CivilizationNames() = default;
  // The name of each player slot, empty where the save gives none.
  explicit CivilizationNames(std::array<std::string, kPlayerSlots> names) : names_(std::move(names)) {}

  // The name of player p's civilisation, in UTF-8; "Player p" where the
  // save gives none.
  std::string Of(std::int32_t player) const;

 private:
  std::array<std::string, kPlayerSlots> names_;
};

// Reads the names of a save image's players. The name of player p:
// 1. p's section is the first "LEAD" whose player index is p. Without one,
//    with a race index below 0, or when the section does not fit in the
//    image: none.
// 2. With a race list, the record at the race index, if the list holds one
//    and it fits: its noun when it is plain ASCII and not empty; else, when
//    the key is one of the standard keys (in any case), the standard noun of
//    that race, as a localised game's nouns are in a code page that cannot
//    be known; else the noun read as Windows-1252, a mod's own
//    civilisation; none when it is empty.
// 3. Without a race list: the standard noun of the race index, 0 to 31.
// The race list is at the first "RACE" in the image; one whose count is
// outside 0..64 or cannot be read is no race list. Nothing outside the
// image is read.
CivilizationNames ReadCivilizationNames(const std::uint8_t* data, std::int32_t length);
