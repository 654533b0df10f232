#include "platform/watch/qt_folder_change_notifier.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QtFolderChangeNotifier::QtFolderChangeNotifier() {
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this](const QString& folder) {
    WatchFilesIn(folder);
    Report();
  });
  // A file replaced by another of its name drops out of the watch: it is taken up again.
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this](const QString& file) {
    if (QFileInfo::exists(file) && !watcher_.files().contains(file)) watcher_.addPath(file);
    Report();
  });
}

void QtFolderChangeNotifier::Watch(const std::vector<std::string>& folders, std::function<void()> changed) {
  Stop();
  changed_ = std::move(changed);
  for (const std::string& folder : folders) {
    const QString path = QString::fromStdString(folder);
    if (watcher_.addPath(path)) WatchFilesIn(path);
  }
}

void QtFolderChangeNotifier::Stop() {
  changed_ = nullptr;
  const QStringList watched = watcher_.files() + watcher_.directories();
  if (!watched.isEmpty()) watcher_.removePaths(watched);
}

void QtFolderChangeNotifier::WatchFilesIn(const QString& folder) {
  const QDir dir(folder);
  QStringList added;
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
    const QString file = dir.filePath(name);
    if (!watcher_.files().contains(file)) added << file;
  }
  if (!added.isEmpty()) watcher_.addPaths(added);
}

// A copy runs: the task may watch other folders, which replaces it.
void QtFolderChangeNotifier::Report() const {
  if (!changed_) return;
  const std::function<void()> changed = changed_;
  changed();
}
