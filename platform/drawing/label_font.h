#pragma once

#include <string_view>

#include "platform/drawing/image.h"

// The small sans-serif font that charts written to files carry their labels
// in, the same on every system: printable ASCII and Latin-1, with the
// punctuation and the euro sign of Windows-1252; any other character is
// drawn as "?". Lines of text are kLabelFontHeight units tall.
inline constexpr int kLabelFontHeight = 13;

// How wide the text is drawn at one pixel a unit.
int LabelTextWidth(std::string_view text);

// A length in the font's units at `zoom` pixels a unit, to the nearest pixel.
int ScaledLength(int units, double zoom);

// Draws the text from x, its line's top at `top`, each unit `zoom` pixels
// square (1.5 as well as 2: each pixel takes the coverage of the unit it
// falls in), blending the colour over the picture by the glyphs' coverage;
// only the pixels inside the picture are touched.
void DrawLabelText(Image& picture, int x, int top, std::string_view text, Color color, double zoom);
