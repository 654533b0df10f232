#pragma once

#include <windows.h>

#include "app/bottom_band.h"

// What the bottom margin band says: a note on a line of its own, then the
// players' legend, a short swatch in each line's colour and its caption.
// Drawn in the band's own colours and the font set with WM_SETFONT, clipped
// to the control.

// Registers the window class kBandTextClass.
void RegisterBandTextClass(HINSTANCE instance);

// Shows the content, which the caller keeps alive while the control shows it.
void SetBandContent(HWND band, const BandContent* content);
