#pragma once

#include <string>
#include <string_view>

// Text in the Windows code page of Western European languages (1252) as
// UTF-8. The five bytes the code page leaves unassigned (81, 8D, 8F, 90 and
// 9D) become U+FFFD, the replacement character.
std::string Utf8FromWindows1252(std::string_view text);
