/*
 * Picks a line's colour by index, starting the palette over after its last colour.
 */
#include "chart/player_palette.h"

Color PlayerLineColor(std::size_t k) { return kPlayerPalette[k % kPlayerPalette.size()]; }
