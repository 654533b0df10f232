#include "platform/watch/qt_folder_change_notifier.h"

#include "platform/files/system_reason.h"

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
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
  std::vector<FolderNotWatched> left;
  for (const std::string& folder : folders) {
    const int watch = inotify_ < 0 ? -1 : inotify_add_watch(inotify_, folder.c_str(), kChangesWatched);
    if (watch >= 0) {
      watches_.push_back(watch);
    } else {
      left.push_back({folder, WatchFailure(inotify_ < 0 ? inotifyError_ : errno)});
    }
  }
  return left;
}

// Notices already queued for the watches removed come in later, and find no task.
void QtFolderChangeNotifier::Stop() {
  changed_ = nullptr;
  for (const int watch : watches_) inotify_rm_watch(inotify_, watch);
  watches_.clear();
}

// Reads every notice waiting, then reports once: a save being written gives
// several in a row.
void QtFolderChangeNotifier::ReadNotices() {
  alignas(inotify_event) char buffer[16384];
  bool any = false;
  for (;;) {
    const ssize_t got = read(inotify_, buffer, sizeof buffer);
    if (got > 0) {
      any = true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;
  }
  if (any) Report();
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
