/*
 * Gives tests folders that clean up after themselves, whole-file reads and writes that throw on
 * failure, and a few facts about the running process. ScratchFolders builds on TempDir and also
 * changes the temporary-folder variable and the current folder. Both belong to the whole process,
 * so objects whose lifetimes overlap must end in the reverse order of their making to restore the
 * right values.
 */
#include "tests/support/test_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/files/system_reason.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

// A folder name that no other test takes at the same time: creating it
// succeeds for one of them only.
TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = folder / ("tallyscope-test-" + std::to_string(random()));
    // False means that the name is already taken, and the next one is tried; other errors throw at
    // once.
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  // With an error code, remove_all reports a failed removal there, so that no filesystem error is
  // thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

namespace {

#ifdef _WIN32
// GetTempPath, behind the standard library's temporary folder, reads TMP first.
constexpr const char* kTemporaryFolderVariable = "TMP";
#else
constexpr const char* kTemporaryFolderVariable = "TMPDIR";
#endif

// An unset variable is nullopt, so that restoring it later removes the variable again.
std::optional<std::string> TemporaryFolderVariable() {
  const char* value = std::getenv(kTemporaryFolderVariable);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

void SetTemporaryFolder(const std::optional<std::string>& folder) {
#ifdef _WIN32
  _putenv_s(kTemporaryFolderVariable, folder ? folder->c_str() : "");  // "" removes it
#else
  if (folder) {
    setenv(kTemporaryFolderVariable, folder->c_str(), 1);
  } else {
    unsetenv(kTemporaryFolderVariable);
  }
#endif
}

// root_ is declared first and so is made first, in the real temporary folder. The old variable and
// current folder are read before the body replaces them.
ScratchFolders::ScratchFolders()
    : previousTemporary_(TemporaryFolderVariable()), previousFolder_(std::filesystem::current_path()) {
  std::filesystem::create_directory(Temporary());
  std::filesystem::create_directory(Work());
  SetTemporaryFolder(Temporary().string());
  std::filesystem::current_path(Work());
}

ScratchFolders::~ScratchFolders() {
  // This comes before root_ removes its tree, which happens after this body: Windows does not
  // delete a folder that is some process's current one.
  std::filesystem::current_path(previousFolder_);
  SetTemporaryFolder(previousTemporary_);
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing brings out errors that buffering would hide, such as a full disk. A failed open also
  // ends here, since the stream is then already in a failed state.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

#ifndef _WIN32
std::string InChildProcess(const std::function<std::string()>& task) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const std::string answer = task();
    const ssize_t written = write(pipeEnds[1], answer.data(), answer.size());
    // _exit skips the exit handlers and the stdio buffers inherited from the parent, which would
    // otherwise run or be written twice.
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  // The parent gives up its own write end first: while any is open, read waits for more and never
  // reports the end.
  close(pipeEnds[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  // Waiting comes after reading to the end, since a child whose answer overfills the pipe cannot
  // exit until someone reads it.
  waitpid(child, &status, 0);
  return answer;
}
#endif

#ifdef _WIN32
// Windows keeps no such list (and Wine's GetProcessHandleCount always says 0).
int OpenFileCount() { return -1; }

std::string NoSuchFileReason() { return ReasonOfWindowsError(ERROR_FILE_NOT_FOUND); }
#else
int OpenFileCount() {
  std::error_code error;
  std::filesystem::directory_iterator entries("/proc/self/fd", error);
  if (error) return -1;
  // The count includes the descriptor that the iterator itself has open on the folder, so compare
  // it with another count from here, not with an absolute number.
  return static_cast<int>(std::distance(entries, std::filesystem::directory_iterator()));
}

std::string NoSuchFileReason() { return "No such file or directory"; }
#endif
