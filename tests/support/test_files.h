#pragma once

// Files for tests: a temporary folder of their own, and whole-file reads and writes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A new, empty folder in the system's temporary folder, removed with all it
// holds when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Where a test watches what a load leaves behind: a new folder whose "tmp"
// stands in for the system's temporary folder and whose "work" is the
// current folder, both until the object goes.
class ScratchFolders {
 public:
  ScratchFolders();
  ~ScratchFolders();
  ScratchFolders(const ScratchFolders&) = delete;
  ScratchFolders& operator=(const ScratchFolders&) = delete;

  const std::filesystem::path& Root() const { return root_.Path(); }
  std::filesystem::path Temporary() const { return Root() / "tmp"; }
  std::filesystem::path Work() const { return Root() / "work"; }

 private:
  TempDir root_;
  std::optional<std::string> previousTemporary_;
  std::filesystem::path previousFolder_;
};

// Points the system's temporary folder elsewhere, or back to its default.
void SetTemporaryFolder(const std::optional<std::string>& folder);

void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);

// The system's words for a file that is not there, as load failures give
// them: Windows (and Wine) word it their own way.
std::string NoSuchFileReason();

// The number of files this process has open, or -1 where that cannot be told.
int OpenFileCount();

#ifndef _WIN32
// Runs `task` in a child process and returns the text it gives: the child
// may change what holds for its whole process (its limits, its mounts, its
// user) without touching the test's.
std::string InChildProcess(const std::function<std::string()>& task);
#endif
