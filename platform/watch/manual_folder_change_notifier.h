#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/watch/folder_change_notifier.h"

// Change notifications for tests: the test says when something changed.
class ManualFolderChangeNotifier final : public FolderChangeNotifier {
 public:
  void Watch(const std::vector<std::string>& folders, std::function<void()> changed) override {
    watched_ = folders;
    changed_ = std::move(changed);
  }
  void Stop() override {
    watched_.clear();
    changed_ = nullptr;
  }

  const std::vector<std::string>& Watched() const { return watched_; }
  // Reports a change, as the platform would, if anything is watched.
  void Changed() {
    if (!changed_) return;
    const std::function<void()> changed = changed_;  // it may watch again, which replaces it
    changed();
  }

 private:
  std::vector<std::string> watched_;
  std::function<void()> changed_;
};
