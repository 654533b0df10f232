#pragma once

#include <functional>
#include <string>
#include <vector>

// A folder that a notifier could not watch, and the system's reason.
struct FolderNotWatched {
  std::string folder;
  std::string reason;  // the system's words, without a full stop ("Permission denied")

  friend bool operator==(const FolderNotWatched&, const FolderNotWatched&) = default;
};

// Tells when something changes in a set of folders, through the platform's
// own change notifications: nothing runs while nothing changes. One watch
// per folder sees its files as well; no file is watched on its own.
//
// Folders are watched by their paths: a folder removed or moved away is
// waited for, and the folder made (or moved) there in its place is watched
// from then on.
class FolderChangeNotifier {
 public:
  virtual ~FolderChangeNotifier() = default;

  // Watches these folders, in place of any watched before. `changed` runs on
  // the GUI thread, from its event loop, soon after an entry of one of them
  // is created (a file or a folder), moved in, removed or renamed, a file
  // directly in one of them is written, or one of them goes or comes back.
  // Several changes close together may run it once. A folder not there yet
  // is waited for; the folders that cannot be watched for another reason
  // are left out, and returned with the reason.
  virtual std::vector<FolderNotWatched> Watch(const std::vector<std::string>& folders,
                                              std::function<void()> changed) = 0;
  // Stops watching; `changed` does not run again.
  virtual void Stop() = 0;
};
