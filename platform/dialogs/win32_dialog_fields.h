#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/color.h"

// What the Win32 common dialogs are given and give back, made from and into
// the UTF-8 text and colours of the Dialogs interface. Kept apart from
// windows.h so that it is tested on every system.

// "name|pattern[|name|pattern...]" as an open dialog's filter: each name and
// each pattern followed by a NUL, and one more NUL at the end; empty when the
// filter has no entry. A trailing name without a pattern is left out.
std::u16string OpenDialogFilter(std::string_view filter);

// The ending that a save dialog gives a name typed without one: that of the
// filter's first pattern, without its dot ("*.png;*.PNG" gives "png"); empty
// when that pattern is no "*.ending" of plain characters.
std::u16string DefaultExtension(std::string_view filter);

// The open dialog's file-name buffer, `capacity` UTF-16 units long: the file
// name and its NUL, or all NULs when they do not fit (the dialog then starts
// with no name rather than a cut one).
std::vector<char16_t> OpenDialogFileBuffer(std::string_view fileName, std::size_t capacity);

// The file name that the dialog wrote into its buffer: the text up to the
// first NUL, in UTF-8.
std::string FileNameFromBuffer(const std::vector<char16_t>& buffer);

// Windows colour values (COLORREF, 0x00BBGGRR) to and from colours; the top
// byte of a colour value is ignored.
std::uint32_t ColorRefFromColor(Color color);
Color ColorFromColorRef(std::uint32_t colorRef);
