#include "platform/watch/qt_folder_change_notifier.h"

#include "platform/files/system_reason.h"

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#else
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#endif

#ifdef __linux__

namespace {

// Entries created, removed or renamed, files closed after writing, changes
// of their attributes (a time set), and the folder itself removed or moved.
constexpr std::uint32_t kChangesWatched = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE |
                                          IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Above a folder waited for: entries created or moved in, and the folder
// itself removed or moved. Added to what a folder watched already hears.
constexpr std::uint32_t kComingWatched =
    IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_MASK_ADD;

// The system's words, save for the limit on watches, which it reports as a full disk.
std::string WatchFailure(int number) {
  if (number == ENOSPC) return "the system's limit on watched folders is reached";
  return ReasonOfErrno(number);
}

}  // namespace

QtFolderChangeNotifier::QtFolderChangeNotifier() : inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (inotify_ < 0) {
    inotifyError_ = errno;
    return;
  }
  readable_ = std::make_unique<QSocketNotifier>(inotify_, QSocketNotifier::Read);
  QObject::connect(readable_.get(), &QSocketNotifier::activated, [this] { ReadNotices(); });
}

QtFolderChangeNotifier::~QtFolderChangeNotifier() {
  readable_.reset();
  if (inotify_ >= 0) close(inotify_);
}

std::vector<FolderNotWatched> QtFolderChangeNotifier::Watch(const std::vector<std::string>& folders,
                                                            std::function<void()> changed) {
  Stop();
  changed_ = std::move(changed);
  folders_ = folders;
  return WatchFolders();
}

// Notices already queued for the watches removed come in later, and find no task.
void QtFolderChangeNotifier::Stop() {
  changed_ = nullptr;
  folders_.clear();
  RemoveWatches();
}

std::vector<FolderNotWatched> QtFolderChangeNotifier::WatchFolders() {
  std::vector<FolderNotWatched> left;
  for (const std::string& folder : folders_) {
    const int watch = inotify_ < 0 ? -1 : inotify_add_watch(inotify_, folder.c_str(), kChangesWatched);
    const int failure = inotify_ < 0 ? inotifyError_ : errno;
    if (watch >= 0) {
      watches_.push_back(watch);
    } else if (failure == ENOENT) {
      AwaitFolderAbove(folder);
    } else {
      left.push_back({folder, WatchFailure(failure)});
    }
  }
  return left;
}

// Watches the nearest folder above that can be watched, to hear of the
// folder made or moved in there (or of a folder on the way to it).
void QtFolderChangeNotifier::AwaitFolderAbove(const std::string& folder) {
  std::filesystem::path above = std::filesystem::path(folder).parent_path();
  for (;;) {
    const std::string path = above.empty() ? "." : above.string();
    const int watch = inotify_add_watch(inotify_, path.c_str(), kComingWatched);
    if (watch >= 0) {
      awaiting_.push_back(watch);
      return;
    }
    if (above.empty() || above == above.parent_path()) return;
    above = above.parent_path();
  }
}

// A watch of a folder that is also a folder's above is removed once.
void QtFolderChangeNotifier::RemoveWatches() {
  for (const int watch : watches_) inotify_rm_watch(inotify_, watch);
  for (const int watch : awaiting_) {
    if (std::find(watches_.begin(), watches_.end(), watch) == watches_.end()) inotify_rm_watch(inotify_, watch);
  }
  watches_.clear();
  awaiting_.clear();
}

// Reads every notice waiting, then reports once: a save being written gives
// several in a row. A watch that ended or whose folder moved, or a notice
// from above a folder waited for, has the paths watched anew first; a lost
// notice (the queue overflowed) too. Notices of watches removed are left.
void QtFolderChangeNotifier::ReadNotices() {
  alignas(inotify_event) char buffer[16384];
  const auto has = [](const std::vector<int>& watches, int watch) {
    return std::find(watches.begin(), watches.end(), watch) != watches.end();
  };
  bool heard = false;
  bool watchAnew = false;
  for (;;) {
    const ssize_t got = read(inotify_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* notice = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
      const bool lost = (notice->mask & IN_Q_OVERFLOW) != 0;
      const bool awaited = has(awaiting_, notice->wd);
      if (!lost && !awaited && !has(watches_, notice->wd)) continue;
      heard = true;
      if (lost || awaited || (notice->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) != 0) watchAnew = true;
    }
  }
  if (watchAnew) {
    RemoveWatches();
    WatchFolders();
  }
  if (heard) Report();
}

#else

QtFolderChangeNotifier::QtFolderChangeNotifier() {
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this](const QString& folder) {
    WatchSavesIn(folder);
    Report();
  });
  // A save replaced by another of its name drops out of the watch: it is taken up again.
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this](const QString& file) {
    if (QFileInfo::exists(file) && !watcher_.files().contains(file)) watcher_.addPath(file);
    Report();
  });
}

QtFolderChangeNotifier::~QtFolderChangeNotifier() = default;

std::vector<FolderNotWatched> QtFolderChangeNotifier::Watch(const std::vector<std::string>& folders,
                                                            std::function<void()> changed) {
  Stop();
  changed_ = std::move(changed);
  std::vector<FolderNotWatched> left;
  for (const std::string& folder : folders) {
    const QString path = QString::fromStdString(folder);
    if (watcher_.addPath(path)) {
      WatchSavesIn(path);
    } else {
      left.push_back({folder, "it cannot be watched"});
    }
  }
  return left;
}

void QtFolderChangeNotifier::Stop() {
  changed_ = nullptr;
  const QStringList watched = watcher_.files() + watcher_.directories();
  if (!watched.isEmpty()) watcher_.removePaths(watched);
}

void QtFolderChangeNotifier::WatchSavesIn(const QString& folder) {
  const QDir dir(folder);
  QStringList added;
  for (const QString& name : dir.entryList({"*.sav"}, QDir::Files | QDir::Hidden)) {
    const QString file = dir.filePath(name);
    if (!watcher_.files().contains(file)) added << file;
  }
  if (!added.isEmpty()) watcher_.addPaths(added);
}

#endif

// A copy runs: the task may watch other folders, which replaces it.
void QtFolderChangeNotifier::Report() const {
  if (!changed_) return;
  const std::function<void()> changed = changed_;
  changed();
}
