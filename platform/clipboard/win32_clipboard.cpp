#include "platform/clipboard/win32_clipboard.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "platform/clipboard/dib.h"

namespace {

// Another program may hold the clipboard for a moment.
bool OpenClipboardSoon(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(20);
  }
  return false;
}

// The bytes in movable global memory, as the clipboard takes them.
HGLOBAL GlobalCopy(const std::vector<std::uint8_t>& bytes) {
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (memory == nullptr) return nullptr;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, bytes.data(), bytes.size());
  GlobalUnlock(memory);
  return memory;
}

}  // namespace

Win32Clipboard::Win32Clipboard() : owner_([](unsigned, std::uintptr_t, std::intptr_t) {}) {}

bool Win32Clipboard::SetImage(const Image& image) {
  const HGLOBAL memory = GlobalCopy(PackedDib(image));
  if (memory == nullptr) return false;
  if (!OpenClipboardSoon(owner_.Handle())) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_DIB, memory) != nullptr;
  if (!placed) GlobalFree(memory);  // the clipboard owns it only once placed
  CloseClipboard();
  return placed;
}
