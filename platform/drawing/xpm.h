#pragma once

#include "platform/drawing/image.h"

// Reads a small XPM image held in the program: one character per pixel,
// colours written "#rrggbb" or "None". The pixels of "None" take the given
// colour. Throws std::invalid_argument for anything else.
Image ImageFromXpm(const char* const* xpm, Color none);
