/*
 * Converts between the UTF-8 text and colours of the Dialogs interface and the UTF-16 buffers and
 * packed colour values of the Windows dialogs. The functions keep no state, so they can be called
 * in any order.
 */
#include "platform/dialogs/win32_dialog_fields.h"

#include <algorithm>

#include "platform/utf16.h"

std::u16string OpenDialogFilter(std::string_view filter) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t bar = filter.find('|', start);
    // For the last part bar is npos, and substr cuts the oversized length to what is left.
    parts.push_back(filter.substr(start, bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  std::u16string result;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    result += Utf16FromUtf8(parts[i]) + u'\0';
    result += Utf16FromUtf8(parts[i + 1]) + u'\0';
  }
  // "PNG|*.png" becomes PNG, NUL, *.png, NUL, NUL; the last NUL ends the whole list.
  return result.empty() ? result : result + u'\0';
}

std::u16string DefaultExtension(std::string_view filter) {
  const std::size_t bar = filter.find('|');
  if (bar == std::string_view::npos) return {};
  std::string_view pattern = filter.substr(bar + 1);
  // The pattern ends at whichever separator comes first, or at the end of the text when there is
  // neither.
  pattern = pattern.substr(0, std::min(pattern.find('|'), pattern.find(';')));
  if (!pattern.starts_with("*.")) return {};
  const std::string_view ending = pattern.substr(2);
  if (ending.empty() || ending.find_first_of("*?.") != std::string_view::npos) return {};
  return Utf16FromUtf8(ending);
}

std::vector<char16_t> OpenDialogFileBuffer(std::string_view fileName, std::size_t capacity) {
  std::vector<char16_t> buffer(capacity, u'\0');
  const std::u16string name = Utf16FromUtf8(fileName);
  // The strict comparison leaves room for the NUL: a capacity of 4 takes "abc" but not "abcd".
  if (name.size() < capacity) std::ranges::copy(name, buffer.begin());
  return buffer;
}

std::string FileNameFromBuffer(const std::vector<char16_t>& buffer) {
  const auto end = std::ranges::find(buffer, u'\0');
  return Utf8FromUtf16(std::u16string_view(buffer.data(), static_cast<std::size_t>(end - buffer.begin())));
}

std::uint32_t ColorRefFromColor(Color color) {
  // Red 0x11, green 0x22 and blue 0x33 give 0x00332211.
  return color.red | (std::uint32_t{color.green} << 8) | (std::uint32_t{color.blue} << 16);
}

Color ColorFromColorRef(std::uint32_t colorRef) {
  return Color{static_cast<std::uint8_t>(colorRef), static_cast<std::uint8_t>(colorRef >> 8),
               static_cast<std::uint8_t>(colorRef >> 16)};
}
