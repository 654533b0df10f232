// The temporary file that a compressed save is decompressed into: its own,
// unreachable by name, and gone whatever becomes of the process.
#include "save/temporary_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/implode_encoder.h"
#include "tests/support/test_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Writes bytes through the file's handle and reads them back from its start.
Bytes WriteAndReadBack(const TemporaryFile& file, const Bytes& bytes) {
  Bytes back(bytes.size());
#ifdef _WIN32
  DWORD done = 0;
  OVERLAPPED atStart{};
  WriteFile(file.NativeHandle(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, &atStart);
  ReadFile(file.NativeHandle(), back.data(), static_cast<DWORD>(back.size()), &done, &atStart);
  back.resize(done);
#else
  EXPECT_EQ(pwrite(file.NativeHandle(), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  back.resize(static_cast<std::size_t>(std::max<ssize_t>(pread(file.NativeHandle(), back.data(), back.size(), 0), 0)));
#endif
  return back;
}

// A source of names: those given, in turn, then made-up ones.
std::function<std::string()> NamesFrom(std::vector<std::string> names) {
  return [names = std::move(names), next = std::size_t{0}]() mutable {
    return next < names.size() ? names[next++] : "extra-" + std::to_string(next++);
  };
}

#ifndef _WIN32
// The permission bits of an open file, and whether any name leads to it.
struct FileMode {
  unsigned permissions;
  bool named;
};

FileMode ModeOf(const TemporaryFile& file) {
  struct stat status {};
  EXPECT_EQ(fstat(file.NativeHandle(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  return {static_cast<unsigned>(status.st_mode & 07777), status.st_nlink > 0};
}

// Sets the process's file mode creation mask until it goes: with none, a
// file gets exactly the permissions that its creator asks for.
class FileModeMask {
 public:
  explicit FileModeMask(mode_t mask) : previous_(umask(mask)) {}
  ~FileModeMask() { umask(previous_); }

 private:
  mode_t previous_;
};
#endif

// A move hands the open file on: the moved-from object must not close it.
TEST(TemporaryFile, IsOursAloneAndWorksThroughMoves) {
  ScratchFolders scratch;
  std::optional<TemporaryFile> created = TemporaryFile::Create();
  ASSERT_TRUE(created);
  const TemporaryFile owner(std::move(*created));
  created.reset();
  EXPECT_EQ(WriteAndReadBack(owner, {'s', 'a', 'v', 'e'}), (Bytes{'s', 'a', 'v', 'e'}));
#ifdef _WIN32
  // Named while open, but no one else can open it.
  const std::vector<std::string> names = NamesIn(scratch.Temporary());
  ASSERT_EQ(names.size(), 1u);
  const fs::path path = scratch.Temporary() / names[0];
  const HANDLE other = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(other, INVALID_HANDLE_VALUE);
  if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
#else
  const FileModeMask noMask(0);
  const std::optional<TemporaryFile> another = TemporaryFile::Create();
  ASSERT_TRUE(another);
  for (const TemporaryFile* file : {&owner, &*another}) {
    const FileMode mode = ModeOf(*file);
    EXPECT_EQ(mode.permissions, 0600u);
    EXPECT_FALSE(mode.named);
  }
  EXPECT_TRUE(NamesIn(scratch.Temporary()).empty());
#endif
}

TEST(TemporaryFile, IsGoneOnceClosed) {
  ScratchFolders scratch;
  std::optional<TemporaryFile> file = TemporaryFile::Create();
  ASSERT_TRUE(file);
  WriteAndReadBack(*file, Bytes(5000, 'x'));
  file.reset();
  EXPECT_TRUE(NamesIn(scratch.Temporary()).empty());
}

// Where the file gets a name, a name that exists already, as a file or as a
// link to someone else's file, is passed over and what it names left alone.
TEST(TemporaryFile, ANamedOneNeverOpensWhatExists) {
  ScratchFolders scratch;
  const fs::path folder = scratch.Temporary();
  const Bytes theirs = {'t', 'h', 'e', 'i', 'r', 's'};
  WriteBytes((folder / "taken").string(), theirs);
  std::vector<std::string> existing = {"taken"};
#ifndef _WIN32
  const fs::path victim = scratch.Root() / "victim";
  WriteBytes(victim.string(), theirs);
  fs::create_symlink(victim, folder / "link");
  fs::create_symlink(scratch.Root() / "nowhere", folder / "dangling");
  existing = {"dangling", "link", "taken"};
  const FileModeMask noMask(0);
#endif
  std::vector<std::string> names = existing;
  names.push_back("free");
  std::optional<TemporaryFile> file = TemporaryFile::CreateNamed(folder, NamesFrom(names));
  ASSERT_TRUE(file);
  WriteAndReadBack(*file, {'o', 'u', 'r', 's'});
  EXPECT_EQ(ReadBytes((folder / "taken").string()), theirs);
#ifdef _WIN32
  EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"free", "taken"}));
#else
  EXPECT_EQ(ReadBytes(victim.string()), theirs);
  EXPECT_FALSE(fs::exists(scratch.Root() / "nowhere"));
  // The name is removed at once.
  EXPECT_EQ(NamesIn(folder), existing);
  const FileMode mode = ModeOf(*file);
  EXPECT_EQ(mode.permissions, 0600u);
  EXPECT_FALSE(mode.named);
#endif
  file.reset();
  EXPECT_EQ(NamesIn(folder), existing);

  // A folder that is not there gives no file, after one try.
  int tries = 0;
  EXPECT_FALSE(TemporaryFile::CreateNamed(scratch.Root() / "missing", [&] {
    ++tries;
    return std::string("any");
  }));
  EXPECT_EQ(tries, 1);
}

// ---------------------------------------------------------------------------
// A load killed half-way: the command line decompressing a large save, with
// the scratch folder as its temporary folder, killed as soon as its
// temporary file is there.

// A compressed save whose image is 64 MB, most of them zeros: long enough to
// decompress for the test to catch the load at it.
Bytes LargeCompressedSave() {
  ImplodeWriter writer(0, 6);
  writer.Literal('C');
  for (int i = 0; i < (64 << 20) / 518; ++i) writer.Copy(518, 0);
  writer.End();
  return writer.Bytes();
}

#ifdef _WIN32

class Child {
 public:
  explicit Child(const std::string& save) {
    std::string commandLine = "\"" + std::string(TALLYSCOPE_CLI) + "\" scores \"" + save + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process_) != FALSE;
  }
  ~Child() {
    if (!started_) return;
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool Started() const { return started_; }
  bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
  // Whether the child holds a file in `folder`: there, its temporary file
  // has a name while it is open.
  bool HoldsFileIn(const fs::path& folder) const { return !fs::is_empty(folder); }
  void Kill() {
    TerminateProcess(process_.hProcess, 9);
    WaitForSingleObject(process_.hProcess, INFINITE);
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

#else

class Child {
 public:
  explicit Child(const std::string& save) : pid_(fork()) {
    if (pid_ == 0) {
      const int nowhere = open("/dev/null", O_WRONLY);
      dup2(nowhere, STDOUT_FILENO);
      execl(TALLYSCOPE_CLI, TALLYSCOPE_CLI, "scores", save.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) Kill();
  }
  bool Started() const { return pid_ > 0; }
  bool Running() {
    if (reaped_) return false;
    int status = 0;
    reaped_ = waitpid(pid_, &status, WNOHANG) == pid_;
    return !reaped_;
  }
  // Whether one of the child's open files lies in `folder`, named or not.
  bool HoldsFileIn(const fs::path& folder) const {
    std::error_code error;
    for (const fs::directory_entry& link : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", error)) {
      const std::string target = fs::read_symlink(link.path(), error).string();
      if (target.rfind(folder.string() + "/", 0) == 0) return true;
    }
    return false;
  }
  void Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
  }

 private:
  pid_t pid_;
  bool reaped_ = false;
};

#endif

TEST(TemporaryFile, NothingIsLeftWhenALoadIsKilled) {
  ScratchFolders scratch;
  const std::string save = (scratch.Root() / "large.SAV").string();
  WriteBytes(save, LargeCompressedSave());
  // The child inherits the scratch folder as its temporary folder.
  bool caught = false;
  for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
    Child child(save);
    ASSERT_TRUE(child.Started());
    while (child.Running() && !child.HoldsFileIn(scratch.Temporary())) std::this_thread::yield();
    if (!child.Running()) continue;  // the load ended before it was seen: again
    child.Kill();
    caught = true;
  }
  ASSERT_TRUE(caught) << "no load was caught with its temporary file open";
  EXPECT_TRUE(NamesIn(scratch.Temporary()).empty());
}

}  // namespace
