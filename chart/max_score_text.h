#pragma once

#include <cstdint>
#include <string_view>

// Reads the maximum score from the memo's text as C's atol does with 32-bit
// arithmetic: leading white space, an optional sign, then decimal digits up
// to the first other character, wrapping modulo 2^32. No digits give 0.
std::int32_t MaxScoreFromText(std::string_view text);
