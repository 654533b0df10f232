#include <windows.h>

#include "platform/files/system_reason.h"
#include "platform/utf16.h"

// FormatMessage ends its words with a full stop and a line end.
std::string ReasonOfWindowsError(unsigned long error) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const std::string reason = length ? Utf8FromWide(std::wstring_view(text, length)) : "error " + std::to_string(error);
  LocalFree(text);
  return WithoutFullStop(reason);
}
