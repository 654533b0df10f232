#pragma once

#include <windows.h>

#include "chart/margin_text.h"

// The margins' text over the Win32 window's margins. The margins are panels
// (and the band's text area) that lie over the form's client area: each
// draws, after its background, the pieces that fall on it.

// What the margins show, kept by the form.
struct MarginTextShown {
  HFONT font = nullptr;
  double pixelRatio = 1;
  MarginPicture picture;
};

// Lets the margins of the form find what they show; the form keeps it alive.
void SetMarginTextShown(HWND form, const MarginTextShown* shown);

// Draws what falls on the margin's window, in the button text colour, with
// the swatches in their colours.
void PaintMarginText(HWND margin, HDC dc);
