#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/files/system_reason.h"
#include "platform/files/whole_file.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

FileWriteResult Failed(int number) { return {false, ReasonOfErrno(number)}; }

// True when `target` is there but is neither a regular file nor a folder: a
// device node, a named pipe or a socket, which writing must leave in place.
// A folder is left to the rename, which refuses it with the system's reason.
bool IsSpecialFile(const fs::path& target) {
  struct stat status;
  return stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

// The file to replace: the one a symbolic link names, rather than the link.
fs::path FileToReplace(const std::string& path) {
  const fs::path named = PathFromUtf8(path);
  std::error_code error;
  if (!fs::is_symlink(named, error)) return named;
  const fs::path target = fs::canonical(named, error);
  return error ? named : target;
}

// A new file beside `target`, created exclusively with the permissions a
// new file gets; -1 with errno set when it cannot be created.
int CreateBeside(const fs::path& target, fs::path& created) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.part", static_cast<unsigned long long>(random()));
    created = target;
    created.replace_filename("." + target.filename().string() + suffix);
    const int fd = open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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

// Makes the rename itself last through a crash; a folder that cannot be
// synced changes nothing in what was written.
void SyncFolder(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

FileWriteResult WriteWholeFile(const std::string& path, std::string_view bytes) {
  const fs::path target = FileToReplace(path);
  if (IsSpecialFile(target)) return {false, kNotARegularFile};
  fs::path part;
  const int fd = CreateBeside(target, part);
  if (fd < 0) return Failed(errno);

  struct stat existing;
  if (stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) fchmod(fd, existing.st_mode & 07777);
  bool complete = WriteAll(fd, bytes) && fsync(fd) == 0;
  int failure = errno;
  if (close(fd) != 0 && complete) {
    complete = false;
    failure = errno;
  }
  if (complete && rename(part.c_str(), target.c_str()) == 0) {
    SyncFolder(target);
    return {};
  }
  if (complete) failure = errno;
  unlink(part.c_str());
  return Failed(failure);
}
