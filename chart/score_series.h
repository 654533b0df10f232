#pragma once

#include <array>
#include <cstdint>

// One score per turn: slot i holds turn i's value, slots 0..540. Slot 0 is
// written but never drawn.
inline constexpr int kScoreSlots = 541;
using SeriesSlots = std::array<std::int32_t, kScoreSlots>;
