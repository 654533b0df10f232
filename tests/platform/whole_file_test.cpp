// Files written whole or not at all: a file that cannot be written in full
// (past a file-size limit, on a full disk, into a folder that is not there)
// leaves the file it would replace as it was, and nothing else behind.
#include "platform/files/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

#ifndef _WIN32
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#endif

namespace {

namespace fs = std::filesystem;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The names in a folder.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(WriteWholeFile, WritesANewFileAndReplacesAnOldOneLeavingNothingElse) {
  const TempDir dir;
  const std::string path = dir.File("chart.svg");
  ASSERT_TRUE(WriteWholeFile(path, "first"));
  EXPECT_EQ(ReadBytes(path), BytesOf("first"));
  ASSERT_TRUE(WriteWholeFile(path, "the second, longer"));
  EXPECT_EQ(ReadBytes(path), BytesOf("the second, longer"));
  ASSERT_TRUE(WriteWholeFile(path, ""));
  EXPECT_EQ(ReadBytes(path), Bytes{});
  EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"chart.svg"});
}

TEST(WriteWholeFile, LeavesTheOldFileWhenTheNewOneCannotTakeItsPlace) {
  const TempDir dir;
  fs::create_directory(dir.Path() / "folder");
  const struct {
    std::string name;
    std::string path;
  } cases[] = {
      {"a folder that is not there", dir.File("missing/chart.png")},
      {"a folder in the way", dir.File("folder")},
  };
  for (const auto& c : cases) {
    const FileWriteResult result = WriteWholeFile(c.path, "picture");
    EXPECT_FALSE(result) << c.name;
    EXPECT_FALSE(result.reason.empty()) << c.name;
    EXPECT_NE(result.reason.back(), '.') << c.name;
#ifndef _WIN32
    EXPECT_EQ(result.reason, c.name == "a folder in the way" ? "Is a directory" : "No such file or directory");
#endif
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"folder"}) << c.name;
    EXPECT_TRUE(fs::is_empty(dir.Path() / "folder")) << c.name;
  }
  EXPECT_EQ(DescribeWriteFailure("x.png", {false, "No space left on device"}),
            "Cannot write 'x.png': No space left on device.");
}

#ifndef _WIN32

TEST(WriteWholeFile, KeepsTheOldFilesPermissionsAndALinkToIt) {
  const TempDir dir;
  const std::string path = dir.File("chart.png");
  WriteBytes(path, BytesOf("old"));
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("chart.png", dir.Path() / "link.png");
  ASSERT_TRUE(WriteWholeFile(dir.File("link.png"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.png"));
  EXPECT_EQ(ReadBytes(path), BytesOf("new"));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(WriteWholeFile, GivesANewFileThePermissionsTheUmaskLeaves) {
  const TempDir dir;
  const std::string answer = InChildProcess([&] {
    umask(002);
    const FileWriteResult result = WriteWholeFile(dir.File("chart.svg"), "new");
    struct stat status {};
    stat(dir.File("chart.svg").c_str(), &status);
    return (result ? "written " : result.reason + " ") + std::to_string(status.st_mode & 07777);
  });
  EXPECT_EQ(answer, "written " + std::to_string(0664));
}

// Writing over a device node, a named pipe or a link to either would put a
// regular file in its place (as root, destroying a device's node): each is
// refused and stays what it is.
TEST(WriteWholeFile, RefusesToReplaceWhatIsNotARegularFile) {
  const TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("pipe.png").c_str(), 0600), 0);
  fs::create_symlink("pipe.png", dir.Path() / "to-pipe.png");
  std::vector<std::string> names = {"pipe.png", "to-pipe.png"};
  if (geteuid() == 0) {
    // A node of its own for the null device: replacing it harms nothing.
    ASSERT_EQ(mknod(dir.File("null.png").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
    names.push_back("null.png");
  } else {
    fs::create_symlink("/dev/null", dir.Path() / "null.png");
    names.push_back("null.png");
  }
  for (const std::string& name : names) {
    const FileWriteResult result = WriteWholeFile(dir.File(name), "picture");
    EXPECT_FALSE(result) << name;
    EXPECT_EQ(DescribeWriteFailure(name, result), "Cannot write '" + name + "': not a regular file.");
  }
  EXPECT_EQ(fs::status(dir.Path() / "pipe.png").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::status(dir.Path() / "null.png").type(), fs::file_type::character);
  EXPECT_EQ(NamesIn(dir.Path()).size(), 3u);
}

// What became of replacing a file of "old" with 100 kB: the reason, what the
// old file holds then, and the names in its folder.
std::string ReplaceWithTooMuch(const fs::path& folder) {
  const std::string path = (folder / "chart.png").string();
  WriteBytes(path, BytesOf("old"));
  const FileWriteResult result = WriteWholeFile(path, std::string(100000, 'x'));
  const Bytes old = ReadBytes(path);
  std::string names;
  for (const std::string& name : NamesIn(folder)) names += name + " ";
  return (result ? "written" : result.reason) + " | " + std::string(old.begin(), old.end()) + " | " + names;
}

TEST(WriteWholeFile, LeavesTheOldFileWhenTheFileSizeLimitStopsTheNewOne) {
  const TempDir dir;
  const std::string answer = InChildProcess([&] {
    signal(SIGXFSZ, SIG_IGN);  // the write fails instead
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 50000;
    setrlimit(RLIMIT_FSIZE, &small);
    return ReplaceWithTooMuch(dir.Path());
  });
  EXPECT_EQ(answer, std::string(std::strerror(EFBIG)) + " | old | chart.png ");
}

// Mounts a small file system of its own at `folder` in a mount namespace of
// its own, where the process may (as root, or in a user namespace of its
// own); the reason why not otherwise.
std::string MountSmallFileSystem(const fs::path& folder) {
  const uid_t uid = getuid();
  if (unshare(CLONE_NEWNS) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("no namespace: ") + std::strerror(errno);
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
    return std::string("cannot mount: ") + std::strerror(errno);
  }
  return "";
}

TEST(WriteWholeFile, LeavesTheOldFileWhenTheDiskIsFull) {
  const TempDir dir;
  const std::string answer = InChildProcess([&] {
    const std::string refused = MountSmallFileSystem(dir.Path());
    return refused.empty() ? ReplaceWithTooMuch(dir.Path()) : "skip: " + refused;
  });
  if (answer.starts_with("skip: ")) GTEST_SKIP() << "needs a small file system of its own: " << answer.substr(6);
  EXPECT_EQ(answer, "No space left on device | old | chart.png ");
}

#endif

}  // namespace
