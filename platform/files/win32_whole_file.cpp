#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/files/system_reason.h"
#include "platform/files/whole_file.h"
#include "platform/utf16.h"

namespace {

FileWriteResult Failed(DWORD error) { return {false, ReasonOfWindowsError(error)}; }

// True when `target` opens as something other than a file on a disk: a
// device such as NUL or COM1, or a pipe, which writing must leave in place.
bool IsSpecialFile(const std::wstring& target) {
  const HANDLE handle = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool special = GetFileType(handle) != FILE_TYPE_DISK;
  CloseHandle(handle);
  return special;
}

// A new file beside `target`, created exclusively; INVALID_HANDLE_VALUE with
// the last error set when it cannot be created.
HANDLE CreateBeside(const std::wstring& target, std::wstring& created) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    wchar_t suffix[32];
    std::swprintf(suffix, 32, L".%016llx.part", static_cast<unsigned long long>(random()));
    created = target + suffix;
    const HANDLE file =
        CreateFileW(created.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

FileWriteResult WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::wstring target = WideFromUtf8(path);
  if (IsSpecialFile(target)) return {false, kNotARegularFile};
  std::wstring part;
  const HANDLE file = CreateBeside(target, part);
  if (file == INVALID_HANDLE_VALUE) return Failed(GetLastError());

  bool complete = WriteAll(file, bytes) && FlushFileBuffers(file);
  DWORD failure = GetLastError();
  CloseHandle(file);
  if (complete && MoveFileExW(part.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  if (complete) failure = GetLastError();
  DeleteFileW(part.c_str());
  return Failed(failure);
}
