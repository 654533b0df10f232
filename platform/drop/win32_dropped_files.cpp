/*
 * Lists a shell drop's files by asking for their count, then for each name's length and text.
 */
#include "platform/drop/win32_dropped_files.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/utf16.h"

std::vector<std::string> DroppedFiles(HDROP drop) {
  std::vector<std::string> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT k = 0; k < count; ++k) {
    std::u16string name(DragQueryFileW(drop, k, nullptr, 0) + 1, u'\0');
    // The returned length excludes the terminating null, so this cuts off the extra character
    // reserved above.
    name.resize(DragQueryFileW(drop, k, reinterpret_cast<wchar_t*>(name.data()), static_cast<UINT>(name.size())));
    files.push_back(Utf8FromUtf16(name));
  }
  return files;
}
