/*
 * Opens a path as a Windows handle, tells its kind from that handle, and turns a regular file's
 * handle into a descriptor and then a stdio stream. Each step takes ownership from the one before,
 * so a failure closes just the current owner.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>

#include "platform/files/file_for_reading.h"
#include "platform/files/system_reason.h"
#include "platform/utf16.h"

namespace {

FileKind KindOf(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return FileKind::Other;
  BY_HANDLE_FILE_INFORMATION information;
  // A disk handle whose information cannot be read counts as a regular file.
  if (GetFileInformationByHandle(handle, &information) &&
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return FileKind::Folder;
  }
  return FileKind::RegularFile;
}

FileForReading CannotOpen(DWORD error) { return {nullptr, FileKind::Other, ReasonOfWindowsError(error)}; }

}  // namespace

// Backup semantics let a folder be opened too, so that its kind is told
// from the handle like any other.
FileForReading OpenForReading(const std::string& path) {
  // Sharing all three ways lets others write, rename or delete the file while it is open here.
  const HANDLE handle =
      CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return CannotOpen(GetLastError());
  const FileKind kind = KindOf(handle);
  if (kind != FileKind::RegularFile) {
    CloseHandle(handle);
    return {nullptr, kind, {}};
  }
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    // The C runtime reports its failure through errno, not GetLastError, so a fixed Windows code
    // is given.
    return CannotOpen(ERROR_TOO_MANY_OPEN_FILES);
  }
  std::FILE* file = _fdopen(fd, "rb");
  if (file == nullptr) {
    // This also closes the handle that the descriptor took over, so CloseHandle must not follow.
    _close(fd);
    return CannotOpen(ERROR_TOO_MANY_OPEN_FILES);
  }
  return {ReadingFile(file), kind, {}};
}
