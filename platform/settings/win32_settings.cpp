/*
 * Reads, writes and removes values under one registry key, naming the key by its path in each
 * call, so no handle stays open between calls. Both writes go through SetValue, which makes the
 * key when it is missing; reads never create it.
 */
#include "platform/settings/win32_settings.h"

#include <windows.h>

#include <vector>

#include "platform/utf16.h"

Win32Settings::Win32Settings(std::string keyPath) : keyPath_(WideFromUtf8(keyPath)) {}

std::optional<bool> Win32Settings::ReadFlag(const std::string& name) const {
  DWORD value = 0;
  DWORD size = sizeof value;
  // The type filter makes the call fail for a value that is not a DWORD, so a text under this name
  // reads as missing, just as an absent key does.
  if (RegGetValueW(HKEY_CURRENT_USER, keyPath_.c_str(), WideFromUtf8(name).c_str(), RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value != 0;
}

// The size first, then the text; a text that grew in between is asked for again.
std::optional<std::string> Win32Settings::ReadText(const std::string& name) const {
  const std::wstring wideName = WideFromUtf8(name);
  for (int attempt = 0; attempt < 3; ++attempt) {
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, keyPath_.c_str(), wideName.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    // The size counts bytes, the closing NUL included: "abc" gives 8, so the buffer gets 8 / 2 + 1
    // = 5 units, one to spare.
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1);
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, keyPath_.c_str(), wideName.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &size);
    // The text outgrew the buffer since its size was asked for; after three such rounds it reads
    // as missing.
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return std::nullopt;
    return Utf8FromWide(text.data());  // RegGetValueW ends the text with a NUL
  }
  return std::nullopt;
}

namespace {

bool SetValue(const std::wstring& keyPath, const std::string& name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  // Opens the key if it exists and creates it otherwise, asking only for the right to set values.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const LSTATUS status =
      RegSetValueExW(key, WideFromUtf8(name).c_str(), 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

}  // namespace

bool Win32Settings::WriteFlag(const std::string& name, bool value) {
  const DWORD number = value ? 1 : 0;
  return SetValue(keyPath_, name, REG_DWORD, &number, sizeof number);
}

bool Win32Settings::WriteText(const std::string& name, const std::string& value) {
  const std::wstring text = WideFromUtf8(value);
  // A REG_SZ is stored with its NUL and measured in bytes: "abc" takes (3 + 1) * 2 = 8.
  return SetValue(keyPath_, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

bool Win32Settings::Remove(const std::string& name) {
  const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, keyPath_.c_str(), WideFromUtf8(name).c_str());
  // A value that was not there counts as removed.
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}
