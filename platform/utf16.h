#pragma once

#include <string>
#include <string_view>

// Conversions between UTF-8 and UTF-16, the registry's encoding. A code unit
// or byte that does not form a character becomes U+FFFD; NUL passes through.
std::string Utf8FromUtf16(std::u16string_view text);
std::u16string Utf16FromUtf8(std::string_view text);

#ifdef _WIN32
// UTF-8 as the wide text of the Win32 API, whose wchar_t is a UTF-16 unit.
std::wstring WideFromUtf8(std::string_view text);
#endif
