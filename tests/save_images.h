#pragma once

// Save images for tests: what the game writes, cut down to what the program reads.

#include <cstdint>
#include <vector>

#include "tests/test_files.h"

// One entry of a turn record: a player's number (A) and score (C).
struct TurnEntry {
  std::uint8_t player = 0;
  std::int32_t score = 0;
};
using TurnRecord = std::vector<TurnEntry>;

// An uncompressed save image: "C" and some filler, then a history section
// with one record per element of `records`, each holding those entries (B
// and D 0) behind the head word of a real record (0xF060), then a little
// more filler.
Bytes SaveImageOfRecords(const std::vector<TurnRecord>& records);

// A save image with one record of one entry, of player 0, per score.
Bytes SaveImage(const std::vector<std::int32_t>& scores);

// `turns` scores from `first` on, `step` apart.
std::vector<std::int32_t> RisingScores(int turns, std::int32_t first, std::int32_t step);
