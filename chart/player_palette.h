#pragma once

#include <array>
#include <cstddef>

#include "platform/drawing/color.h"

// The colours of the players' lines: Paul Tol's muted set, whose colours stay
// apart for the common kinds of colour blindness and none of which is black,
// the grid's colour. The two palest come last, so that the eight players of
// a full game are drawn without them as far as may be.
inline constexpr std::array<Color, 9> kPlayerPalette = {{
    {0x33, 0x22, 0x88},  // indigo
    {0xCC, 0x66, 0x77},  // rose
    {0x11, 0x77, 0x33},  // green
    {0x88, 0x22, 0x55},  // wine
    {0x44, 0xAA, 0x99},  // teal
    {0x99, 0x99, 0x33},  // olive
    {0xAA, 0x44, 0x99},  // purple
    {0x88, 0xCC, 0xEE},  // cyan
    {0xDD, 0xCC, 0x77},  // sand
}};

// The colour of the line of the k-th player drawn (from 0, players in
// ascending number); past the last colour the palette starts again.
Color PlayerLineColor(std::size_t k);
