#include "save/temporary_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <random>
#else
#include <unistd.h>

#include <cstdlib>
#endif

namespace {

// The system's temporary folder; nothing when it has none that exists.
std::optional<std::filesystem::path> TemporaryFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return std::nullopt;
  return folder;
}

}  // namespace

#ifdef _WIN32

std::optional<TemporaryFile> TemporaryFile::Create() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::optional<std::filesystem::path> folder = TemporaryFolder();
  if (!folder) return std::nullopt;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "tallyscope-%016llx.tmp", static_cast<unsigned long long>(random()));
    const std::string path = (*folder / name).string();
    const int fd = _open(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd >= 0) {
      _close(fd);
      return TemporaryFile(path);
    }
  }
  return std::nullopt;
}

#else

std::optional<TemporaryFile> TemporaryFile::Create() {
  const std::optional<std::filesystem::path> folder = TemporaryFolder();
  if (!folder) return std::nullopt;
  const std::string pattern = (*folder / "tallyscope-XXXXXX").string();
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  const int fd = mkstemp(path.data());  // creates with O_EXCL, readable by the user alone
  if (fd < 0) return std::nullopt;
  close(fd);
  return TemporaryFile(path.data());
}

#endif

TemporaryFile::~TemporaryFile() {
  if (!path_.empty()) std::remove(path_.c_str());
}
