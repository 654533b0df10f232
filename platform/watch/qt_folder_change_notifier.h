#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifdef __linux__
#include <QSocketNotifier>
#else
#include <QFileSystemWatcher>
#endif

#include "platform/watch/folder_change_notifier.h"

// Change notifications on Qt's event loop. On Linux, inotify with one watch
// per folder, which hears of entries created, removed or renamed in it and
// of files in it closed after writing: no file is watched on its own, and a
// save written again in place is seen all the same. A watch follows the
// folder, not its path: when it ends (the folder removed) or its folder
// moves, the paths are watched anew, and a folder not there is waited for
// through a watch of the nearest folder above it. Elsewhere, Qt's watcher
// of the folders and the saves in them, since it tells a folder only of its
// entries.
class QtFolderChangeNotifier final : public FolderChangeNotifier {
 public:
  QtFolderChangeNotifier();
  ~QtFolderChangeNotifier() override;
  QtFolderChangeNotifier(const QtFolderChangeNotifier&) = delete;
  QtFolderChangeNotifier& operator=(const QtFolderChangeNotifier&) = delete;

  std::vector<FolderNotWatched> Watch(const std::vector<std::string>& folders, std::function<void()> changed) override;
  void Stop() override;

 private:
  void Report() const;

#ifdef __linux__
  // Watches each folder by its path, or waits for one not there.
  std::vector<FolderNotWatched> WatchFolders();
  void AwaitFolderAbove(const std::string& folder);
  void RemoveWatches();
  void ReadNotices();

  int inotify_ = -1;
  int inotifyError_ = 0;  // why there is no inotify instance, if there is none
  std::unique_ptr<QSocketNotifier> readable_;
  std::vector<std::string> folders_;
  std::vector<int> watches_;   // the folders' own
  std::vector<int> awaiting_;  // folders above those not there, for them to come
#else
  void WatchSavesIn(const QString& folder);

  QFileSystemWatcher watcher_;
#endif
  std::function<void()> changed_;
};
