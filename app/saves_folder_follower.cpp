#include "app/saves_folder_follower.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/files/system_reason.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

bool IsSaveName(std::string_view name) {
  constexpr std::string_view kEnding = ".sav";
  return name.size() > kEnding.size() && EndsWithIgnoringAsciiCase(name, kEnding);
}

bool Names(const std::vector<FolderNotWatched>& problems, const std::string& folder) {
  return std::any_of(problems.begin(), problems.end(), [&](const FolderNotWatched& p) { return p.folder == folder; });
}

}  // namespace

SavesFolderFollower::SavesFolderFollower(FolderChangeNotifier& notifier, OneShotTimer& timer, SaveComplete saveComplete,
                                         FoldersNote foldersNote)
    : notifier_(notifier), timer_(timer), saveComplete_(std::move(saveComplete)), foldersNote_(std::move(foldersNote)) {}

SavesFolderFollower::~SavesFolderFollower() { Stop(); }

void SavesFolderFollower::Start(const std::string& folder) {
  Stop();
  following_ = true;
  folder_ = folder;
  const Scan scan = ScanFolders();
  WatchFolders(scan);
  SetNote(scan.unreadable);
  seen_ = scan.saves;
  const auto newest = std::max_element(scan.saves.begin(), scan.saves.end(), [](const auto& a, const auto& b) {
    return a.second.written < b.second.written;
  });
  if (newest == scan.saves.end()) return;
  HandOut(newest->first, SettlingFrom(newest->second), false);
  StartTimer();
}

// Clears the note without giving it: whoever stops following knows.
void SavesFolderFollower::Stop() {
  notifier_.Stop();
  timer_.Stop();
  following_ = false;
  ++run_;
  folder_.clear();
  watched_.clear();
  notWatched_.clear();
  note_.clear();
  seen_.clear();
  settling_.clear();
}

// Notices and timer events of an earlier run (queued before it stopped)
// find a different run and do nothing.
void SavesFolderFollower::WatchFolders(const Scan& scan) {
  watched_ = scan.folders;
  const std::uint64_t run = run_;
  notWatched_ = notifier_.Watch(scan.folders, [this, run] {
    if (run == run_) OnChange();
  });
}

void SavesFolderFollower::StartTimer() {
  if (settling_.empty()) {
    timer_.Stop();
    return;
  }
  const auto first = std::min_element(settling_.begin(), settling_.end(),
                                      [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(first->second.due - timer_.Now());
  const std::uint64_t run = run_;
  timer_.Start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0)), [this, run] {
    if (run == run_) OnSettled();
  });
}

SavesFolderFollower::Settling SavesFolderFollower::SettlingFrom(const Stamp& stamp) const {
  const Time now = timer_.Now();
  return Settling{stamp, now, now + std::chrono::milliseconds(kSettleMilliseconds)};
}

// One sentence for each folder that cannot be read or watched.
void SavesFolderFollower::SetNote(const std::vector<FolderNotWatched>& unreadable) {
  std::vector<FolderNotWatched> problems = unreadable;
  for (const FolderNotWatched& left : notWatched_) {
    if (!Names(problems, left.folder)) problems.push_back(left);
  }
  std::string note;
  for (const FolderNotWatched& problem : problems) {
    note += (note.empty() ? "" : " ") + ("Cannot follow '" + problem.folder + "': " + problem.reason + ".");
  }
  if (note == note_) return;
  note_ = note;
  if (foldersNote_) foldersNote_(note_);
}

// The folder, then the folders directly inside it that were not reached
// before (a link back to the folder itself is not), in name order; the saves
// in all of them; and the folders whose entries cannot be listed. Files that
// cannot be read as they are listed (gone in between, say) are left out.
SavesFolderFollower::Scan SavesFolderFollower::ScanFolders() const {
  Scan scan;
  std::set<fs::path> reached;
  const auto firstReached = [&](const fs::path& folder) {
    std::error_code error;
    const fs::path identity = fs::canonical(folder, error);
    return reached.insert(error ? folder : identity).second;
  };
  const auto list = [&](const std::string& folder, std::vector<std::string>* inside) {
    std::error_code error;
    for (fs::directory_iterator entry(PathFromUtf8(folder), error), end; !error && entry != end;
         entry.increment(error)) {
      std::error_code unreadable;
      if (inside && entry->is_directory(unreadable)) {
        if (firstReached(entry->path())) inside->push_back(Utf8FromPath(entry->path()));
        continue;
      }
      if (!entry->is_regular_file(unreadable) || !IsSaveName(Utf8FromPath(entry->path().filename()))) continue;
      const Stamp stamp{entry->file_size(unreadable), entry->last_write_time(unreadable)};
      if (!unreadable) scan.saves[Utf8FromPath(entry->path())] = stamp;
    }
    if (error) scan.unreadable.push_back({folder, ReasonText(error)});
  };

  firstReached(PathFromUtf8(folder_));
  std::vector<std::string> inside;
  list(folder_, &inside);
  std::sort(inside.begin(), inside.end());
  for (const std::string& folder : inside) list(folder, nullptr);
  scan.folders = {folder_};
  scan.folders.insert(scan.folders.end(), inside.begin(), inside.end());
  return scan;
}

std::optional<SavesFolderFollower::Stamp> SavesFolderFollower::StampOf(const std::string& path) {
  std::error_code error;
  const fs::path file = PathFromUtf8(path);
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  const Stamp stamp{fs::file_size(file, error), fs::last_write_time(file, error)};
  if (error) return std::nullopt;
  return stamp;
}

// A save that changed (again) starts to settle, on its own time; the others
// keep theirs. Saves no longer there are forgotten, but not those of a
// folder that cannot be listed just now: they are still there.
void SavesFolderFollower::OnChange() {
  const Scan scan = ScanFolders();
  if (scan.folders != watched_) WatchFolders(scan);
  SetNote(scan.unreadable);
  bool changed = false;
  for (const auto& [path, stamp] : scan.saves) {
    const auto settling = settling_.find(path);
    const auto seen = seen_.find(path);
    if (settling != settling_.end() ? settling->second.stamp != stamp : seen == seen_.end() || seen->second != stamp) {
      settling_[path] = SettlingFrom(stamp);
      changed = true;
    }
  }
  const auto gone = [&](const auto& entry) {
    return !scan.saves.contains(entry.first) &&
           !Names(scan.unreadable, Utf8FromPath(PathFromUtf8(entry.first).parent_path()));
  };
  std::erase_if(settling_, gone);
  std::erase_if(seen_, gone);
  if (changed) StartTimer();
}

// Looks at each save that settles or is waited on, once it is due: one gone
// is dropped, one changed settles anew, one waited on is looked at again a
// settling time later, and those complete are handed out, the oldest first,
// so that the newest is the last one loaded. Handing out may show a message,
// whose own event loop can report more changes: what is handed out leaves
// the settling saves first.
void SavesFolderFollower::OnSettled() {
  struct Due {
    std::string path;
    Settling settling;
    bool lastTry;
  };
  std::vector<Due> due;
  const Time now = timer_.Now();
  for (auto entry = settling_.begin(); entry != settling_.end();) {
    Settling& settling = entry->second;
    if (settling.due > now) {
      ++entry;
      continue;
    }
    const std::optional<Stamp> stamp = StampOf(entry->first);
    if (!stamp) {
      entry = settling_.erase(entry);
      continue;
    }
    if (*stamp != settling.stamp) {
      settling = SettlingFrom(*stamp);
    } else if (!settling.waitingForChange) {
      due.push_back({entry->first, settling, settling.triesLeft <= 1});
    } else if (now - settling.changed >= std::chrono::seconds(kPatienceSeconds)) {
      due.push_back({entry->first, settling, true});
    } else {
      settling.due = now + std::chrono::milliseconds(kSettleMilliseconds);
    }
    ++entry;
  }
  std::sort(due.begin(), due.end(),
            [](const Due& a, const Due& b) { return a.settling.stamp.written < b.settling.stamp.written; });
  const std::uint64_t run = run_;
  for (const Due& save : due) {
    const auto settling = settling_.find(save.path);
    if (settling == settling_.end() || settling->second.stamp != save.settling.stamp) continue;
    settling_.erase(settling);
    HandOut(save.path, save.settling, save.lastTry);
    if (run != run_) return;  // stopped or started anew meanwhile
  }
  StartTimer();
}

// An answer that comes once following has stopped or started anew, or
// after its last try, changes nothing.
void SavesFolderFollower::HandOut(const std::string& path, Settling settling, bool lastTry) {
  seen_[path] = settling.stamp;
  const std::uint64_t run = run_;
  saveComplete_(path, lastTry, [this, run, path, settling, lastTry](Taken taken) {
    if (run == run_ && !lastTry) TakeAnswer(path, settling, taken);
  });
}

// A save that changed meanwhile is settling already. An answer that comes
// later than the hand-out starts the timer anew for it.
void SavesFolderFollower::TakeAnswer(const std::string& path, Settling settling, Taken taken) {
  if (taken == Taken::Yes || settling_.contains(path)) return;
  if (taken == Taken::NotYet) {
    --settling.triesLeft;
  } else {
    settling.waitingForChange = true;
  }
  settling.due = timer_.Now() + std::chrono::milliseconds(kSettleMilliseconds);
  settling_[path] = settling;
  StartTimer();
}
