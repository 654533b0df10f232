#pragma once

#include <windows.h>

// The bottom margin band's text area: its background in the band's colour,
// and what of the form's margin text falls on it.

// Registers the window class kBandTextClass.
void RegisterBandTextClass(HINSTANCE instance);
