#pragma once

#include <array>

#include "chart/screen_scale.h"
#include "platform/drawing/canvas.h"
#include "platform/fitting_size.h"

// How the form looks, decided here for both front ends, each of which asks
// its toolkit for it in its own terms.

// The form's font: the first of these families that the system has ("MS
// Sans Serif", the form's own, on Windows), 8 points high.
inline constexpr std::array<const char*, 6> kFormFontFamilies = {
    "MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"};
inline constexpr int kFormFontPoints = 8;

// The form's font's height in pixels on a screen of that many dots an inch:
// 11 at 96, 16 at 144, 21 at 192.
int FormFontPixels(int dotsPerInch);

// A caption's font height in pixels: the form's, or a pixel smaller at each
// step, down to 1, until the caption, `widthAt(height)` pixels wide, fits
// `room`, so that a long number shows whole in its margin.
template <typename WidthAt>
int CaptionFontPixels(int formPixels, int room, WidthAt widthAt) {
  return LargestFittingSize(formPixels, 1, room, widthAt);
}

// The smallest client area the window may take, in the units the room is
// given in: the form's design size, or what the screen's work area leaves
// of it (a small screen at a large scale), each way.
struct ClientSize {
  int width = 0;
  int height = 0;

  friend bool operator==(const ClientSize&, const ClientSize&) = default;
};
ClientSize SmallestClientSize(ClientSize design, ClientSize room);

// Where the pointer's tip lies on the screen: its top left this far right of
// and below the pointer (as a tooltip lies), moved to the pointer's other
// side where it would leave the work area that way. Screen coordinates at
// the scale's pixels a unit.
inline constexpr int kTipOffset = 16;
Rect TipPlace(Point pointer, ClientSize tip, const Rect& workArea, const ScreenScale& scale);
