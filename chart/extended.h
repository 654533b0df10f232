#pragma once

#include <cstdint>
#include <limits>

// The chart's slot values and pixels are exact: they are what 80-bit extended
// arithmetic gives (a 64-bit mantissa, rounding to nearest with ties to even),
// step by step in the order the code takes. Doubles, which round at other
// bits, would move a value by one or a point by a pixel now and then. long
// double is that format on x86 with GCC and Clang (and MinGW).
static_assert(std::numeric_limits<long double>::radix == 2 && std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "Tallyscope needs long double to be the 80-bit x87 extended format (64-bit mantissa); "
              "build for x86 or x86-64 with GCC or Clang");

using Extended = long double;

// The chart's conversion to an integer: truncate toward zero to a signed
// 64-bit integer and keep its low 32 bits. Every value the chart converts
// lies well inside the 64-bit range, whatever its 32-bit inputs.
inline std::int32_t TruncToInt32(Extended value) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value));
}
