#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/watch/folder_change_notifier.h"

// Change notifications for tests: the test says when something changed, and
// which folders cannot be watched.
class ManualFolderChangeNotifier final : public FolderChangeNotifier {
 public:
  std::vector<FolderNotWatched> Watch(const std::vector<std::string>& folders,
                                      std::function<void()> changed) override {
    watched_.clear();
    std::vector<FolderNotWatched> left;
    for (const std::string& folder : folders) {
      const auto refused = std::find_if(refused_.begin(), refused_.end(),
                                        [&](const FolderNotWatched& f) { return f.folder == folder; });
      if (refused == refused_.end()) {
        watched_.push_back(folder);
      } else {
        left.push_back(*refused);
      }
    }
    changed_ = std::move(changed);
    lastChanged_ = changed_;
    return left;
  }
  void Stop() override {
    watched_.clear();
    changed_ = nullptr;
  }

  const std::vector<std::string>& Watched() const { return watched_; }
  // A folder that Watch leaves out from now on, for that reason.
  void Refuse(const std::string& folder, const std::string& reason) { refused_.push_back({folder, reason}); }
  // Reports a change, as the platform would, if anything is watched.
  void Changed() {
    if (!changed_) return;
    const std::function<void()> changed = changed_;  // it may watch again, which replaces it
    changed();
  }
  // Reports a change to the last task given, watched or not: a notice that
  // was already on its way when the watch stopped or was replaced.
  void ChangedLate() {
    if (!lastChanged_) return;
    const std::function<void()> changed = lastChanged_;
    changed();
  }

 private:
  std::vector<std::string> watched_;
  std::vector<FolderNotWatched> refused_;
  std::function<void()> changed_;
  std::function<void()> lastChanged_;
};
