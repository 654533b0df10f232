#pragma once

#include <QFileSystemWatcher>

#include "platform/watch/folder_change_notifier.h"

// Change notifications on Qt (inotify on Linux). Qt tells a watched folder
// only of entries created, removed or renamed, so each file in the folders
// is watched too: a save written again in place is seen as well.
class QtFolderChangeNotifier final : public FolderChangeNotifier {
 public:
  QtFolderChangeNotifier();

  void Watch(const std::vector<std::string>& folders, std::function<void()> changed) override;
  void Stop() override;

 private:
  void WatchFilesIn(const QString& folder);
  void Report() const;

  QFileSystemWatcher watcher_;
  std::function<void()> changed_;
};
