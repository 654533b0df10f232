#pragma once

#include <functional>
#include <string>
#include <vector>

// Tells when something changes in a set of folders, through the platform's
// own change notifications: nothing runs while nothing changes.
class FolderChangeNotifier {
 public:
  virtual ~FolderChangeNotifier() = default;

  // Watches these folders, in place of any watched before. `changed` runs on
  // the GUI thread, from its event loop, soon after an entry of one of them
  // is created, removed or renamed, or a file directly in one of them is
  // written. Several changes close together may run it once. A folder that
  // cannot be watched is left out.
  virtual void Watch(const std::vector<std::string>& folders, std::function<void()> changed) = 0;
  // Stops watching; `changed` does not run again.
  virtual void Stop() = 0;
};
