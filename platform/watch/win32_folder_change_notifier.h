#pragma once

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/watch/folder_change_notifier.h"
#include "platform/win32_message_window.h"

// Change notifications on Windows: a change notification handle per folder
// (FindFirstChangeNotificationW), waited on by helper threads that post a
// notice to a message window, so that `changed` runs on the GUI thread.
// A folder's handle tells nothing of the folder itself going, so the
// folder above each (for one not there, the nearest folder there is) is
// watched for names changed in it; each notice has the paths watched anew
// before `changed` runs.
class Win32FolderChangeNotifier final : public FolderChangeNotifier {
 public:
  Win32FolderChangeNotifier();
  ~Win32FolderChangeNotifier() override;

  std::vector<FolderNotWatched> Watch(const std::vector<std::string>& folders, std::function<void()> changed) override;
  void Stop() override;

 private:
  // Watches each folder by its path, and the folders above them.
  std::vector<FolderNotWatched> WatchFolders();
  void WatchNamesAbove(const std::filesystem::path& folder, std::set<std::filesystem::path>& above);
  void StopWaiting();
  void OnMessage(unsigned message);

  Win32MessageWindow window_;
  std::vector<std::string> folders_;
  void* stopEvent_;
  std::vector<void*> changeHandles_;
  std::vector<std::thread> waiters_;
  // A notice is on its way to the GUI thread: changes until it arrives need no other.
  std::atomic<bool> noticePosted_{false};
  std::function<void()> changed_;
};
