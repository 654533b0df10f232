#include "platform/watch/win32_folder_change_notifier.h"

#include <windows.h>

#include <algorithm>
#include <functional>

#include "platform/exception.h"
#include "platform/files/system_reason.h"
#include "platform/utf16.h"
#include "platform/utf8_path.h"

namespace {

constexpr UINT kChangeNotice = WM_APP + 1;

// A thread waits on its stop event and at most this many folders.
constexpr std::size_t kFoldersPerWaiter = MAXIMUM_WAIT_OBJECTS - 1;

constexpr DWORD kChangesWatched = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                                  FILE_NOTIFY_CHANGE_LAST_WRITE;

// Waits for changes in its folders until the stop event is set; each change
// posts a notice unless one is already on its way. The folder's handle is
// armed again before the notice goes, so that whatever changes after the
// receiver has looked is reported again (Wine forgets changes made while a
// handle is not armed). A folder whose handle fails (the folder is gone) is
// no longer waited on.
void WaitForChanges(HANDLE stop, std::vector<HANDLE> folders, HWND window, std::atomic<bool>& noticePosted) {
  std::vector<HANDLE> waitOn{stop};
  waitOn.insert(waitOn.end(), folders.begin(), folders.end());
  for (;;) {
    const DWORD signalled = WaitForMultipleObjects(static_cast<DWORD>(waitOn.size()), waitOn.data(), FALSE, INFINITE);
    const DWORD index = signalled - WAIT_OBJECT_0;
    if (signalled == WAIT_FAILED || index == 0 || index >= waitOn.size()) return;
    if (!FindNextChangeNotification(waitOn[index])) waitOn.erase(waitOn.begin() + index);
    if (!noticePosted.exchange(true)) PostMessageW(window, kChangeNotice, 0, 0);
  }
}

}  // namespace

Win32FolderChangeNotifier::Win32FolderChangeNotifier()
    : window_([this](unsigned message, std::uintptr_t, std::intptr_t) { OnMessage(message); }),
      stopEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (stopEvent_ == nullptr) throw Exception("Cannot create an event");
}

Win32FolderChangeNotifier::~Win32FolderChangeNotifier() {
  Stop();
  CloseHandle(stopEvent_);
}

std::vector<FolderNotWatched> Win32FolderChangeNotifier::Watch(const std::vector<std::string>& folders,
                                                               std::function<void()> changed) {
  Stop();
  changed_ = std::move(changed);
  folders_ = folders;
  return WatchFolders();
}

void Win32FolderChangeNotifier::Stop() {
  changed_ = nullptr;
  folders_.clear();
  StopWaiting();
}

// A folder not there is waited for through the folders above it.
std::vector<FolderNotWatched> Win32FolderChangeNotifier::WatchFolders() {
  std::vector<FolderNotWatched> left;
  std::set<std::filesystem::path> above;
  for (const std::string& folder : folders_) {
    const HANDLE handle = FindFirstChangeNotificationW(WideFromUtf8(folder).c_str(), FALSE, kChangesWatched);
    const DWORD error = GetLastError();
    if (handle != INVALID_HANDLE_VALUE) {
      changeHandles_.push_back(handle);
    } else if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      left.push_back({folder, ReasonOfWindowsError(error)});
      continue;
    }
    WatchNamesAbove(PathFromUtf8(folder), above);
  }
  for (std::size_t first = 0; first < changeHandles_.size(); first += kFoldersPerWaiter) {
    const std::size_t count = std::min(kFoldersPerWaiter, changeHandles_.size() - first);
    std::vector<HANDLE> group(changeHandles_.begin() + first, changeHandles_.begin() + first + count);
    waiters_.emplace_back(WaitForChanges, stopEvent_, std::move(group), window_.Handle(), std::ref(noticePosted_));
  }
  return left;
}

// The nearest folder above that can be watched, once, unless it is one of
// the folders, whose own handle hears of names changed in it.
void Win32FolderChangeNotifier::WatchNamesAbove(const std::filesystem::path& folder,
                                                std::set<std::filesystem::path>& above) {
  for (std::filesystem::path up = folder.parent_path();; up = up.parent_path()) {
    const std::filesystem::path place = up.empty() ? std::filesystem::path(".") : up;
    const bool watched =
        std::any_of(folders_.begin(), folders_.end(), [&](const std::string& f) { return PathFromUtf8(f) == place; });
    if (watched || above.contains(place)) return;
    const HANDLE handle = FindFirstChangeNotificationW(place.c_str(), FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
    if (handle != INVALID_HANDLE_VALUE) {
      changeHandles_.push_back(handle);
      above.insert(place);
      return;
    }
    if (up == up.parent_path()) return;
  }
}

void Win32FolderChangeNotifier::StopWaiting() {
  SetEvent(stopEvent_);
  for (std::thread& waiter : waiters_) waiter.join();
  waiters_.clear();
  ResetEvent(stopEvent_);
  for (const HANDLE handle : changeHandles_) FindCloseChangeNotification(handle);
  changeHandles_.clear();
}

// The paths are watched anew, then a copy runs: the task may watch other
// folders, which replaces it. A notice posted before the watch stopped
// finds no task.
void Win32FolderChangeNotifier::OnMessage(unsigned message) {
  if (message != kChangeNotice) return;
  noticePosted_ = false;
  if (!changed_) return;
  StopWaiting();
  WatchFolders();
  const std::function<void()> changed = changed_;
  changed();
}
