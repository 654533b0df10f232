#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/part_files.h"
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

// True when the file there is marked read-only: the user meant to keep it.
// A folder's mark means something else, and the rename refuses a folder.
bool IsReadOnly(const std::wstring& target) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::filesystem::path FolderOf(const std::wstring& target) {
  const std::filesystem::path folder = std::filesystem::path(target).parent_path();
  return folder.empty() ? std::filesystem::path(L".") : folder;
}

// A new file under a temporary name in `folder`, created exclusively and
// shared with no one, so that another write's removal of leftovers passes
// it by while it is open; INVALID_HANDLE_VALUE with the last error set when
// it cannot be created.
HANDLE CreatePart(const std::filesystem::path& folder, std::wstring& created) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = NewPartPath(folder).wstring();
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

// A file that a write holds open is shared with no one: it cannot be removed.
void RemoveUnlessHeld(const std::filesystem::path& part) { DeleteFileW(part.c_str()); }

FileWriteResult WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::wstring target = WideFromUtf8(path);
  if (IsSpecialFile(target)) return {false, kNotARegularFile};
  if (IsReadOnly(target)) return {false, kReadOnly};
  const std::filesystem::path folder = FolderOf(target);
  RemoveLeftoverParts(folder);
  std::wstring part;
  const HANDLE file = CreatePart(folder, part);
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
