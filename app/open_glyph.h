#pragma once

#include "platform/drawing/image.h"

// The open button's glyph, 16 x 16, as an XPM image: a white page with a
// folded corner and lines of text, with short yellow rays around it; its
// background ('.') is "None", transparent. Both front ends show it.
extern const char* const kOpenGlyphXpm[];

// The glyph on olive, the colour of its bottom-left pixel, which the speed
// button treats as transparent.
Image OpenGlyphOnOlive();
