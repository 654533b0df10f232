#pragma once

// Save images for tests: what the game writes, cut down to what the program reads.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

// One entry of a turn record: a player's number (A), score (C) and culture (D).
struct TurnEntry {
  std::uint8_t player = 0;
  std::int32_t score = 0;
  std::int32_t culture = 0;
};
using TurnRecord = std::vector<TurnEntry>;

// An uncompressed save image: "C" and some filler, then `sections`, then a
// history section with one record per element of `records`, each holding
// those entries (B 0) behind the head word of a real record (0xF060),
// then a little more filler.
Bytes SaveImageOfRecords(const std::vector<TurnRecord>& records, const Bytes& sections = {});

// The length of a "LEAD" section as the game writes it.
inline constexpr std::int32_t kLeaderSectionLength = 5532;

// A "LEAD" section of a player slot: the player's index and race index,
// then filler up to `length` bytes after the length.
Bytes LeaderSection(std::int32_t player, std::int32_t race, std::int32_t length = kLeaderSectionLength);

// A "LEAD" section for each player from 0 on, with the race index at the
// player's place in `races`.
Bytes LeaderSections(const std::vector<std::int32_t>& races, std::int32_t length = kLeaderSectionLength);

// A race of a race list: its key and its noun, each written NUL-padded (a
// text as long as its field or longer fills it without a NUL).
struct RaceText {
  std::string key;
  std::string noun;
};

// A race list: "RACE", the count, and one record per race, each of which
// starts with a list of city names of its own length before the key, as
// the game writes it, so that the key is at a different offset in each.
Bytes RaceList(const std::vector<RaceText>& races);

// A save image with one record of one entry, of player 0, per score.
Bytes SaveImage(const std::vector<std::int32_t>& scores);

// Bytes in which a compressor finds no repeats worth a copy, none of them a
// letter, so that no reader takes any for a marker: filler that keeps a
// compressed save as long as its image.
Bytes Incompressible(std::size_t length);

// The first `length` bytes of `bytes`.
Bytes Cut(Bytes bytes, std::size_t length);

// `turns` scores from `first` on, `step` apart.
std::vector<std::int32_t> RisingScores(int turns, std::int32_t first, std::int32_t step);
