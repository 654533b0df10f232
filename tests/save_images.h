#pragma once

// Save images for tests: what the game writes, cut down to what the program reads.

#include <cstdint>
#include <vector>

#include "tests/test_files.h"

// An uncompressed save image: "C" and some filler, then a history section
// with one record of one entry per score, then a little more filler.
Bytes SaveImage(const std::vector<std::int32_t>& scores);

// `turns` scores from `first` on, `step` apart.
std::vector<std::int32_t> RisingScores(int turns, std::int32_t first, std::int32_t step);
