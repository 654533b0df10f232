#pragma once

#include <windows.h>

#include <string>

// Text between the Win32 API's UTF-16 and the program's UTF-8.

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const wchar_t* text);
// A window's text (a control's caption or an edit box's contents).
std::string WindowText(HWND window);
