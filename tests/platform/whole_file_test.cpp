// Files written whole or not at all: a file that cannot be written in full
// (past a file-size limit, on a full disk, into a folder that is not there)
// leaves the file it would replace as it was, and nothing else behind; so
// does a write killed on the way, once the next write is done. A file the
// user protected stays as it was.
#include "platform/files/whole_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/utf8_path.h"
#include "tests/support/test_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#endif

namespace {

namespace fs = std::filesystem;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The names in a folder, in order.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Holds a file as a write under way holds its temporary file: locked on
// Linux, open and shared with no one on Windows.
class HeldFile {
 public:
  explicit HeldFile(const std::string& path) {
#ifdef _WIN32
    file_ = CreateFileW(PathFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    EXPECT_NE(file_, INVALID_HANDLE_VALUE);
#else
    fd_ = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    EXPECT_EQ(flock(fd_, LOCK_EX), 0);
#endif
  }
  ~HeldFile() {
#ifdef _WIN32
    CloseHandle(file_);
#else
    close(fd_);
#endif
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

 private:
#ifdef _WIN32
  HANDLE file_;
#else
  int fd_;
#endif
};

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

// The temporary file's name is short whatever the file's, so that the
// longest name the folder takes (255 bytes) can be written.
TEST(WriteWholeFile, WritesEveryNameTheFolderTakes) {
  const TempDir dir;
  for (const std::size_t length : {235u, 255u}) {
    const std::string name = std::string(length - 4, 'a') + ".png";
    const FileWriteResult result = WriteWholeFile(dir.File(name), "picture");
    EXPECT_TRUE(result) << length << " bytes: " << result.reason;
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{name});
    fs::remove(dir.Path() / name);
  }
}

// A file its user made read-only stays as it was: on Windows the read-only
// attribute says so, on Linux the permission bits, which root (as tests run
// in CI) could write past.
TEST(WriteWholeFile, RefusesAFileMarkedReadOnly) {
  const TempDir dir;
  const std::string path = dir.File("ro.png");
  WriteBytes(path, BytesOf("precious"));
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const FileWriteResult result = WriteWholeFile(path, "chart");
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);  // for the folder's removal
  EXPECT_FALSE(result);
  EXPECT_EQ(DescribeWriteFailure("ro.png", result), "Cannot write 'ro.png': it is read-only.");
  EXPECT_EQ(ReadBytes(path), BytesOf("precious"));
  EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"ro.png"});
}

// A write killed on the way may leave its temporary file, whose name is of
// a form of our own: the next write into that folder removes it, unless a
// write under way holds it, and leaves every other name alone.
TEST(WriteWholeFile, RemovesLeftoversOfKilledWritesAndNothingElse) {
  const TempDir dir;
  std::vector<std::string> kept = {
      ".tallyscope-0123456789abcdeg.part",      // not hexadecimal
      ".tallyscope-0123456789abcde.part",       // a digit short
      "x.tallyscope-0123456789abcdef.part",     // more before
      ".tallyscope-0123456789abcdef.part.png",  // more after
      ".chart.png.0123456789abcdef.part",       // another program's, or an older one's
      ".tallyscope-fedcba9876543210.part",      // held by a write under way
  };
  for (const std::string& name : kept) WriteBytes(dir.File(name), BytesOf("kept"));
  WriteBytes(dir.File(".tallyscope-0123456789abcdef.part"), BytesOf("left over"));
  {
    const HeldFile held(dir.File(".tallyscope-fedcba9876543210.part"));
    ASSERT_TRUE(WriteWholeFile(dir.File("chart.png"), "chart"));
  }
  kept.push_back("chart.png");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(NamesIn(dir.Path()), kept);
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

// A symbolic link given as the name stays, and the file it points to is
// written, there or not yet, through a chain of links as well; a hard link
// is split from the file's other names. A link that leads nowhere a file can
// be made is refused, and stays.
TEST(WriteWholeFile, WritesWhereALinkPointsAndKeepsTheLink) {
  const TempDir dir;
  fs::create_directory(dir.Path() / "charts");
  const struct {
    std::string link;
    std::string pointsTo;
    std::string written;  // the file written, from the folder on
  } cases[] = {
      {"dangling.png", "charts/new.png", "charts/new.png"},
      {"charts/up.png", "../up.png", "up.png"},  // from the link's own folder
      {"absolute.png", dir.File("charts/absolute.png"), "charts/absolute.png"},
      {"chain.png", "dangling.png", "charts/new.png"},
  };
  for (const auto& c : cases) {
    fs::create_symlink(c.pointsTo, dir.Path() / c.link);
    const FileWriteResult result = WriteWholeFile(dir.File(c.link), c.link);
    EXPECT_TRUE(result) << c.link << ": " << result.reason;
    EXPECT_TRUE(fs::is_symlink(dir.Path() / c.link)) << c.link;
    EXPECT_EQ(ReadBytes(dir.File(c.written)), BytesOf(c.link)) << c.link;
  }

  WriteBytes(dir.File("ro.png"), BytesOf("precious"));
  fs::permissions(dir.Path() / "ro.png", fs::perms::owner_read);
  fs::create_symlink("missing/new.png", dir.Path() / "nowhere.png");
  fs::create_symlink("loop-b.png", dir.Path() / "loop-a.png");
  fs::create_symlink("loop-a.png", dir.Path() / "loop-b.png");
  fs::create_symlink("ro.png", dir.Path() / "to-ro.png");
  const struct {
    std::string link;
    std::string reason;
  } refused[] = {
      {"nowhere.png", std::strerror(ENOENT)},
      {"loop-a.png", std::strerror(ELOOP)},
      {"to-ro.png", kReadOnly},
  };
  for (const auto& r : refused) {
    const FileWriteResult result = WriteWholeFile(dir.File(r.link), "picture");
    EXPECT_FALSE(result) << r.link;
    EXPECT_EQ(result.reason, r.reason) << r.link;
    EXPECT_TRUE(fs::is_symlink(dir.Path() / r.link)) << r.link;
  }
  EXPECT_EQ(ReadBytes(dir.File("ro.png")), BytesOf("precious"));

  fs::create_hard_link(dir.Path() / "up.png", dir.Path() / "other-name.png");
  ASSERT_TRUE(WriteWholeFile(dir.File("up.png"), "new"));
  EXPECT_EQ(ReadBytes(dir.File("other-name.png")), BytesOf("charts/up.png"));
  EXPECT_EQ(fs::hard_link_count(dir.Path() / "up.png"), 1u);
}

// A file that this process may not write stays as it was, with the system's
// reason, even in a folder where it may make files.
TEST(WriteWholeFile, RefusesAFileThisProcessMayNotWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to make a file that another user may not write";
  const TempDir dir;
  fs::permissions(dir.Path(), fs::perms::all);
  const std::string path = dir.File("theirs.png");
  WriteBytes(path, BytesOf("theirs"));
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  const std::string answer = InChildProcess([&] {
    if (setgid(65534) != 0 || setuid(65534) != 0) return std::string("cannot become nobody");
    const FileWriteResult result = WriteWholeFile(path, "mine");
    return result ? std::string("written") : result.reason;
  });
  EXPECT_EQ(answer, std::strerror(EACCES));
  EXPECT_EQ(ReadBytes(path), BytesOf("theirs"));
  EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"theirs.png"});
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

// Mounts an empty file system in memory (tmpfs) at `folder`, with the
// options, in a mount namespace of its own, where the process may (as root,
// or in a user namespace of its own); the reason why not otherwise.
std::string MountInMemory(const fs::path& folder, const char* options) {
  const uid_t uid = getuid();
  if (unshare(CLONE_NEWNS) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("no namespace: ") + std::strerror(errno);
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0) {
    return std::string("cannot mount: ") + std::strerror(errno);
  }
  return "";
}

TEST(WriteWholeFile, LeavesTheOldFileWhenTheDiskIsFull) {
  const TempDir dir;
  const std::string answer = InChildProcess([&] {
    const std::string refused = MountInMemory(dir.Path(), "size=64k");
    return refused.empty() ? ReplaceWithTooMuch(dir.Path()) : "skip: " + refused;
  });
  if (answer.starts_with("skip: ")) GTEST_SKIP() << "needs a small file system of its own: " << answer.substr(6);
  EXPECT_EQ(answer, "No space left on device | old | chart.png ");
}

// The names in a folder on one line, a temporary file's digits left out.
std::string NamesLine(const fs::path& folder) {
  std::string line;
  for (const std::string& name : NamesIn(folder)) line += name + " ";
  return std::regex_replace(line, std::regex("^\\.tallyscope-[0-9a-f]{16}\\.part "), ".tallyscope-X.part ");
}

// What a write of 100 kB over "old" leaves in the folder when it is killed
// on the way (the file-size limit's signal ends its process on the spot),
// then what the next write there leaves.
std::string KilledWriteThenAnother(const fs::path& folder) {
  const std::string path = (folder / "chart.png").string();
  WriteBytes(path, BytesOf("old"));
  InChildProcess([&] {
    signal(SIGXFSZ, [](int) { _exit(9); });
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 50000;
    setrlimit(RLIMIT_FSIZE, &small);
    WriteWholeFile(path, std::string(100000, 'x'));
    return std::string("not killed");
  });
  const std::string killed = NamesLine(folder);
  const FileWriteResult next = WriteWholeFile(path, "new");
  const Bytes now = ReadBytes(path);
  return killed + "| " + (next ? NamesLine(folder) : next.reason) + "| " + std::string(now.begin(), now.end());
}

// True when the folder's file system makes files without a name.
bool MakesUnnamedFiles(const fs::path& folder) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// A write killed on the way leaves nothing where it wrote into a file
// without a name; where it could not (no /proc to name the file by), its
// temporary file goes with the next write into the folder.
TEST(WriteWholeFile, AKilledWriteLeavesNothingOnceTheNextWriteIsDone) {
  const struct {
    const char* way;
    bool withoutProc;
    std::string killed;  // the names it leaves
  } cases[] = {
      {"into a file without a name", false, "chart.png "},
      {"under a temporary name", true, ".tallyscope-X.part chart.png "},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    if (!c.withoutProc && !MakesUnnamedFiles(dir.Path())) {
      std::printf("skipped writing %s: the file system of %s makes none\n", c.way, dir.Path().c_str());
      continue;
    }
    const std::string answer = InChildProcess([&] {
      const std::string refused = c.withoutProc ? MountInMemory("/proc", "size=4k") : "";
      return refused.empty() ? KilledWriteThenAnother(dir.Path()) : "skip: " + refused;
    });
    if (answer.starts_with("skip: ")) {
      std::printf("skipped writing %s: needs /proc hidden: %s\n", c.way, answer.substr(6).c_str());
      continue;
    }
    EXPECT_EQ(answer, c.killed + "| chart.png | new") << c.way;
  }
}

#endif

}  // namespace
