#pragma once

#include <windows.h>

#include "platform/drawing/image.h"

// A speed button: a push button that shows a glyph and never takes the
// keyboard focus, so that clicking it leaves the focus where it was. A click
// reaches the parent as WM_COMMAND with BN_CLICKED, as a button's does.

// Registers the window class kSpeedButtonClass.
void RegisterSpeedButtonClass(HINSTANCE instance);

// The glyph to show, and the screen pixels a pixel of it takes each way.
void SetSpeedButtonGlyph(HWND button, const Image& glyph, double pixelRatio);

// The glyph as the button shows it: its transparent colour, the colour of
// its bottom-left pixel, replaced by the button's face colour.
Image GlyphOnFace(const Image& glyph, Color face);
