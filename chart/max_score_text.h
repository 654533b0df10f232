#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads the maximum score from the memo's text as C's atol does with 32-bit
// arithmetic: leading white space, an optional sign, then decimal digits up
// to the first other character, wrapping modulo 2^32. No digits give 0.
std::int32_t MaxScoreFromText(std::string_view text);

// The same reading without the wrap: nothing when the number read lies
// outside the 32-bit range (-2147483648 to 2147483647).
std::optional<std::int32_t> MaxScoreFromTextInRange(std::string_view text);
