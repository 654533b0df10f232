#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/files/whole_file.h"
#include "platform/utf16.h"

namespace {

// The system's words for an error code, without the full stop and line end
// that FormatMessage puts after them.
std::string ReasonOfError(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = length ? Utf8FromWide(std::wstring_view(text, length)) : "error " + std::to_string(error);
  LocalFree(text);
  while (!reason.empty() && (reason.back() == '.' || reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ')) {
    reason.pop_back();
  }
  return reason;
}

FileWriteResult Failed(DWORD error) { return {false, ReasonOfError(error)}; }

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
