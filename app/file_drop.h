#pragma once

#include <cstddef>
#include <vector>

#include "platform/drawing/color.h"

// The colours that the saves of one drop on the window are drawn in: the
// first in the current colour, each further one in the next colour of the
// players' palette, leaving out the current colour, so that they can be told
// apart. Past the palette's end the colours start again. While the current
// colour is the reference curve's, no save takes it: the first goes in the
// palette's first other colour.
std::vector<Color> DropColors(Color current, std::size_t count, bool currentIsTheCurves = false);
