#include "app/saves_folder_follower.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

bool IsSaveName(std::string_view name) {
  constexpr std::string_view kEnding = ".sav";
  return name.size() > kEnding.size() && EndsWithIgnoringAsciiCase(name, kEnding);
}

}  // namespace

SavesFolderFollower::SavesFolderFollower(FolderChangeNotifier& notifier, OneShotTimer& timer, SaveComplete saveComplete)
    : notifier_(notifier), timer_(timer), saveComplete_(std::move(saveComplete)) {}

SavesFolderFollower::~SavesFolderFollower() { Stop(); }

void SavesFolderFollower::Start(const std::string& folder) {
  Stop();
  following_ = true;
  folder_ = folder;
  const std::vector<std::string> folders = FoldersNow();
  WatchFolders(folders);
  seen_ = SavesNow(folders);
}

void SavesFolderFollower::Stop() {
  notifier_.Stop();
  timer_.Stop();
  following_ = false;
  ++run_;
  folder_.clear();
  watched_.clear();
  seen_.clear();
  settling_.clear();
}

void SavesFolderFollower::WatchFolders(const std::vector<std::string>& folders) {
  watched_ = folders;
  notifier_.Watch(folders, [this] { OnChange(); });
}

std::vector<std::string> SavesFolderFollower::FoldersNow() const {
  std::vector<std::string> folders{folder_};
  std::error_code error;
  for (fs::directory_iterator entry(PathFromUtf8(folder_), error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code notFolder;
    if (entry->is_directory(notFolder)) folders.push_back(Utf8FromPath(entry->path()));
  }
  std::sort(folders.begin() + 1, folders.end());
  return folders;
}

// Files that cannot be read as they are listed (gone in between, say) are left out.
SavesFolderFollower::Saves SavesFolderFollower::SavesNow(const std::vector<std::string>& folders) const {
  Saves saves;
  for (const std::string& folder : folders) {
    std::error_code error;
    for (fs::directory_iterator entry(PathFromUtf8(folder), error), end; !error && entry != end;
         entry.increment(error)) {
      std::error_code unreadable;
      if (!entry->is_regular_file(unreadable) || !IsSaveName(Utf8FromPath(entry->path().filename()))) continue;
      const Stamp stamp{entry->file_size(unreadable), entry->last_write_time(unreadable)};
      if (!unreadable) saves[Utf8FromPath(entry->path())] = stamp;
    }
  }
  return saves;
}

// A save that changed (again) starts to settle, and the settling time starts anew.
void SavesFolderFollower::OnChange() {
  const std::vector<std::string> folders = FoldersNow();
  if (folders != watched_) WatchFolders(folders);
  const Saves now = SavesNow(folders);
  bool changed = false;
  for (const auto& [path, stamp] : now) {
    const auto settling = settling_.find(path);
    const auto seen = seen_.find(path);
    if (settling != settling_.end() ? settling->second.stamp != stamp : seen == seen_.end() || seen->second != stamp) {
      settling_[path] = Settling{stamp};
      changed = true;
    }
  }
  const auto gone = [&](const auto& entry) { return !now.contains(entry.first); };
  std::erase_if(settling_, gone);
  std::erase_if(seen_, gone);
  if (changed) timer_.Start(kSettleMilliseconds, [this] { OnSettled(); });
}

// Hands out the saves that stayed as they were through the settling time,
// the oldest first, so that the newest is the last one loaded. Handing out
// may show a message, whose own event loop can report more changes: what is
// handed out leaves the settling saves first.
void SavesFolderFollower::OnSettled() {
  const Saves now = SavesNow(watched_);
  std::vector<std::pair<std::string, Stamp>> complete;
  for (auto& [path, settling] : settling_) {
    const auto found = now.find(path);
    if (found == now.end()) continue;
    if (found->second == settling.stamp) {
      complete.emplace_back(path, settling.stamp);
    } else {
      settling.stamp = found->second;
    }
  }
  std::erase_if(settling_, [&](const auto& entry) { return !now.contains(entry.first); });
  std::sort(complete.begin(), complete.end(),
            [](const auto& a, const auto& b) { return a.second.written < b.second.written; });
  for (const auto& [path, stamp] : complete) {
    const auto settling = settling_.find(path);
    if (settling == settling_.end() || settling->second.stamp != stamp) continue;
    const int triesLeft = settling->second.triesLeft - 1;
    settling_.erase(settling);
    seen_[path] = stamp;
    const std::uint64_t run = run_;
    const Taken taken = saveComplete_(path);
    if (run != run_) return;  // stopped or started anew meanwhile
    if (taken == Taken::NotYet && triesLeft > 0 && !settling_.contains(path)) settling_[path] = {stamp, triesLeft};
  }
  if (!settling_.empty()) timer_.Start(kSettleMilliseconds, [this] { OnSettled(); });
}

std::string FollowingNote(const std::string& folder, const std::string& lastLoaded) {
  std::string note = "Following " + folder;
  if (lastLoaded.empty()) return note;
  const fs::path relative = PathFromUtf8(lastLoaded).lexically_relative(PathFromUtf8(folder));
  const bool inside = !relative.empty() && *relative.begin() != "..";
  return note + " - last loaded: " + Utf8FromPath(inside ? relative : PathFromUtf8(lastLoaded));
}
