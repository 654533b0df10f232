/*
 * Passes text between wchar_t and UTF-8 through char16_t, copying units one for one, as both are
 * 16 bits on Windows.
 */
#include "app/win32/wide_text.h"

#include "platform/utf16.h"

std::wstring WideFromUtf8(const std::string& text) {
  const std::u16string utf16 = Utf16FromUtf8(text);
  return std::wstring(utf16.begin(), utf16.end());
}

std::string Utf8FromWide(const wchar_t* text) {
  const std::wstring wide(text);
  return Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

std::string WindowText(HWND window) {
  // The length leaves out the terminating null, hence the extra place.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text.c_str());
}
