#include "save/temporary_file.h"

#include <cstdio>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// Tries this many names before giving up: only a folder full of our names,
// or one that someone keeps filling, runs out of them.
constexpr int kNameAttempts = 100;

// The system's temporary folder; nothing when it has none that exists.
std::optional<std::filesystem::path> TemporaryFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return std::nullopt;
  return folder;
}

// Names that no one can guess: "tallyscope-" and 16 random hexadecimal digits.
std::function<std::string()> RandomNames() {
  return [random = std::mt19937_64(std::random_device()())]() mutable {
    char name[40];
    std::snprintf(name, sizeof name, "tallyscope-%016llx.tmp", static_cast<unsigned long long>(random()));
    return std::string(name);
  };
}

}  // namespace

#ifdef _WIN32

std::optional<TemporaryFile> TemporaryFile::Create() {
  const std::optional<std::filesystem::path> folder = TemporaryFolder();
  if (!folder) return std::nullopt;
  return CreateNamed(*folder, RandomNames());
}

std::optional<TemporaryFile> TemporaryFile::CreateNamed(const std::filesystem::path& folder,
                                                        const std::function<std::string()>& names) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path path = folder / names();
    // CREATE_NEW fails on any existing name, a link included.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) return TemporaryFile(file);
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

TemporaryFile::~TemporaryFile() {
  if (handle_ != kNoHandle) CloseHandle(handle_);
}

#else

std::optional<TemporaryFile> TemporaryFile::Create() {
  const std::optional<std::filesystem::path> folder = TemporaryFolder();
  if (!folder) return std::nullopt;
#ifdef O_TMPFILE
  // O_EXCL: the file cannot be given a name later either.
  const int file = open(folder->c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (file >= 0) return TemporaryFile(file);
#endif
  return CreateNamed(*folder, RandomNames());
}

std::optional<TemporaryFile> TemporaryFile::CreateNamed(const std::filesystem::path& folder,
                                                        const std::function<std::string()>& names) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path path = folder / names();
    // O_EXCL fails on any existing name, a link included.
    const int file = open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file >= 0) {
      unlink(path.c_str());
      return TemporaryFile(file);
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

TemporaryFile::~TemporaryFile() {
  if (handle_ != kNoHandle) close(handle_);
}

#endif
