#pragma once

#include <windows.h>

#include "app/commands.h"
#include "app/form_layout.h"

// The Win32 side of the form's layout and commands: the window class and
// the styles of each kind of control, and the menu items' identifiers.

// The window classes of our own: a flat panel in the button-face colour, a
// button with a glyph that never takes the focus, and the bottom band's text.
inline constexpr wchar_t kPanelClass[] = L"TPanel";
inline constexpr wchar_t kSpeedButtonClass[] = L"TSpeedButton";
inline constexpr wchar_t kBandTextClass[] = L"TBandText";

// The window class of the control's kind.
const wchar_t* WindowClassOf(const ControlSpec& control);
// Its styles, besides WS_CHILD | WS_VISIBLE, and its extended styles.
DWORD StyleOf(const ControlSpec& control);
DWORD ExStyleOf(const ControlSpec& control);

// The identifier of a command's menu item, apart from the controls'.
inline constexpr int kFirstMenuId = 200;
inline constexpr int MenuIdOf(Command command) { return kFirstMenuId + static_cast<int>(command); }
// The identifier of the Esc key, which no menu item carries.
inline constexpr WORD kEscapeId = 199;
