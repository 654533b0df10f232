#pragma once

#include "platform/drawing/color.h"

// How far apart two colours look: the CIE 1976 colour difference (Delta E
// in CIELAB, D65) as people with normal sight see them, and as people with
// each kind of full dichromacy do (protanopia, deuteranopia, tritanopia, as
// Machado, Oliveira and Fernandes simulate them, 2009, severity 1). The
// least of the four: two colours are told apart only as well as the viewer
// who sees them closest.
double LeastSeenDifference(Color a, Color b);

// Below this least seen difference two lines' colours can be mistaken for
// each other; the players' palette keeps its colours more than 15 apart.
inline constexpr double kMistakableDifference = 20;

// Below this least seen difference a legend's swatch, a bar a few units
// high, is lost on the band behind it: it needs more than a line needs.
inline constexpr double kSwatchContrast = 30;

// Whether a legend's swatch would be lost on the band behind it (a dark
// colour on a dark theme's band): it is then drawn with an outline in the
// band's text colour.
bool SwatchNeedsOutline(Color swatch, Color band);
