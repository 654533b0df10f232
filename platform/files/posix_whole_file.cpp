#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/part_files.h"
#include "platform/files/system_reason.h"
#include "platform/files/whole_file.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

// The links a path may pass through before the system calls it a loop.
constexpr int kMostLinksFollowed = 40;

FileWriteResult Failed(int number) { return {false, ReasonOfErrno(number)}; }

// The file that writing to `named` replaces: where a symbolic link there
// points, through a chain of links, whether that file is there or not yet.
// Nothing for a chain longer than the system follows (a loop).
std::optional<fs::path> FileToReplace(fs::path named) {
  for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
    std::error_code error;
    const fs::path to = fs::read_symlink(named, error);
    if (error) return named;  // not a link
    named = named.parent_path() / to;
  }
  return std::nullopt;
}

// Why the file there must stay as it is, if it must: it is neither a
// regular file nor a folder (a device node, a named pipe, a socket), or its
// permissions keep it from being written. A folder is left to the rename,
// which refuses it with the system's reason. Root may write any file, so the
// permission bits are read as well as the system asked.
std::optional<FileWriteResult> Refusal(const fs::path& target, const struct stat& existing) {
  if (S_ISDIR(existing.st_mode)) return std::nullopt;
  if (!S_ISREG(existing.st_mode)) return FileWriteResult{false, kNotARegularFile};
  if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return FileWriteResult{false, kReadOnly};
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Failed(errno);
  return std::nullopt;
}

fs::path FolderOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// The file the bytes go into, locked while it lives so that another write's
// removal of leftovers passes it by, and its temporary name once it has one.
struct PartFile {
  int fd = -1;
  fs::path path;
};

// Locks a part file just made; false when another write's removal of
// leftovers took it in the moment between (and removes it). A file system
// without locks leaves the file unlocked.
bool Claim(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
  struct stat status;
  return fstat(fd, &status) != 0 || status.st_nlink > 0;
}

// A file without a name in `folder` (O_TMPFILE), where its file system makes
// one and /proc/self/fd can give it a name later: a write killed on the way
// then leaves nothing. Else a new file under a temporary name, created
// exclusively. Either has the permissions a new file gets; -1 with errno
// set when neither can be made.
PartFile CreatePart(const fs::path& folder) {
  if (access("/proc/self/fd", F_OK) == 0) {
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      flock(fd, LOCK_EX | LOCK_NB);
      return {fd, {}};
    }
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path path = NewPartPath(folder);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0 || Claim(fd)) return {fd, path};
    close(fd);
  }
  return {};
}

// Gives a file without a name a temporary one in `folder`, to be renamed
// from: 0, or the error number.
int Name(PartFile& part, const fs::path& folder) {
  const std::string self = "/proc/self/fd/" + std::to_string(part.fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path path = NewPartPath(folder);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      part.path = path;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Writes the bytes into the part file, flushes them to the disk, and puts
// the file in the target's place in one step: 0, or the error number. The
// file stays locked until then; once its bytes are on the disk, closing it
// can no longer fail for them.
int FillAndRename(PartFile& part, std::string_view bytes, const fs::path& target, const fs::path& folder) {
  if (!WriteAll(part.fd, bytes) || fsync(part.fd) != 0) return errno;
  if (part.path.empty()) {
    if (const int failure = Name(part, folder)) return failure;
  }
  return rename(part.path.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// Makes the rename itself last through a crash; a folder that cannot be
// synced changes nothing in what was written.
void SyncFolder(const fs::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

void RemoveUnlessHeld(const fs::path& part) {
  const int fd = open(part.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat status;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(part.c_str());
  close(fd);
}

FileWriteResult WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::optional<fs::path> target = FileToReplace(PathFromUtf8(path));
  if (!target) return Failed(ELOOP);
  struct stat existing;
  const bool replacing = stat(target->c_str(), &existing) == 0;
  if (replacing) {
    if (std::optional<FileWriteResult> refused = Refusal(*target, existing)) return *refused;
  }
  const fs::path folder = FolderOf(*target);
  RemoveLeftoverParts(folder);
  PartFile part = CreatePart(folder);
  if (part.fd < 0) return Failed(errno);

  if (replacing && S_ISREG(existing.st_mode)) fchmod(part.fd, existing.st_mode & 07777);
  const int failure = FillAndRename(part, bytes, *target, folder);
  if (failure != 0 && !part.path.empty()) unlink(part.path.c_str());
  close(part.fd);
  if (failure != 0) return Failed(failure);
  SyncFolder(folder);
  return {};
}
