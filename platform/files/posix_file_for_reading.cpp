/*
 * Opens a path without waiting, asks the descriptor for its kind, and wraps only a regular file in
 * a stdio stream. Until fdopen succeeds the descriptor is closed by hand; afterwards the
 * ReadingFile owns it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_for_reading.h"
#include "platform/files/system_reason.h"

namespace {

FileKind KindOf(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return FileKind::RegularFile;
  if (S_ISDIR(status.st_mode)) return FileKind::Folder;
  return FileKind::Other;
}

FileForReading CannotOpen(int number) { return {nullptr, FileKind::Other, ReasonOfErrno(number)}; }

}  // namespace

FileForReading OpenForReading(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return CannotOpen(errno);
  struct stat status;
  if (fstat(fd, &status) != 0) {
    // Saved first, because close may change errno.
    const int failure = errno;
    close(fd);
    return CannotOpen(failure);
  }
  const FileKind kind = KindOf(status);
  if (kind != FileKind::RegularFile) {
    close(fd);
    return {nullptr, kind, {}};
  }
  // Not waiting was needed only for the opening, so the flag is cleared before the stream reads.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    const int failure = errno;
    close(fd);
    return CannotOpen(failure);
  }
  return {ReadingFile(file), kind, {}};
}
