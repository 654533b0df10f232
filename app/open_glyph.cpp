/*
 * Keeps a small picture as XPM text and builds an Image from it on each call.
 */
#include "app/open_glyph.h"

#include "platform/drawing/xpm.h"

// The first string must agree with what follows: 16 columns, 16 rows, 5 colours, one character a
// pixel.
const char* const kOpenGlyphXpm[] = {
    "16 16 5 1",
    ". c None",
    "k c #000000",
    "w c #FFFFFF",
    "g c #808080",
    "y c #FFD800",
    "..y....y....y...",
    "...y...y...y....",
    "....kkkkkkk.....",
    "....kwwwwwkk....",
    "....kwwwwwkwk...",
    "yy..kwwwwwkkk...",
    "....kwgggggwk...",
    "....kwwwwwwwk...",
    "....kwgggggwk.yy",
    "yy..kwwwwwwwk...",
    "....kwggggwwk...",
    "....kwwwwwwwk...",
    "....kwgggggwk...",
    "...ykwwwwwwwky..",
    "..y.kkkkkkkkk.y.",
    ".y............y.",
};

Image OpenGlyphOnOlive() { return ImageFromXpm(kOpenGlyphXpm, Color{128, 128, 0}); }
