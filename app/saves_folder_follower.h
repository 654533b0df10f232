#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/watch/folder_change_notifier.h"
#include "platform/watch/one_shot_timer.h"

// Follows a folder of saved games and the folders directly inside it (the
// game keeps its autosaves in one). A save, a file whose name ends in ".sav"
// in any case, that is created or written again there is handed out once it
// is complete: when its size and time of last change have stayed the same
// for a second. The same unchanged file is not handed out twice; one
// written again is handed out again. The saves there when following starts
// count as seen.
//
// It wakes only when the platform reports a change, and runs its timer only
// while a save settles.
class SavesFolderFollower {
 public:
  // What the receiver made of a save handed out: taken (whatever it held),
  // or not readable yet (the game still holds it), to be tried again a
  // little later.
  enum class Taken { Yes, NotYet };
  using SaveComplete = std::function<Taken(const std::string& path)>;

  static constexpr int kSettleMilliseconds = 1000;
  // A save not readable yet is tried this many times, a second apart, and
  // then left until it changes again.
  static constexpr int kTries = 30;

  SavesFolderFollower(FolderChangeNotifier& notifier, OneShotTimer& timer, SaveComplete saveComplete);
  ~SavesFolderFollower();
  SavesFolderFollower(const SavesFolderFollower&) = delete;
  SavesFolderFollower& operator=(const SavesFolderFollower&) = delete;

  void Start(const std::string& folder);
  void Stop();
  bool Following() const { return following_; }
  const std::string& Folder() const { return folder_; }

 private:
  // What tells one state of a file from another.
  struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;

    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  // A save that changed and waits to stay unchanged for a settling time.
  struct Settling {
    Stamp stamp;
    int triesLeft = kTries;
  };
  using Saves = std::map<std::string, Stamp>;

  void OnChange();
  void OnSettled();
  // The folders to watch now, and the saves in them.
  std::vector<std::string> FoldersNow() const;
  Saves SavesNow(const std::vector<std::string>& folders) const;
  void WatchFolders(const std::vector<std::string>& folders);

  FolderChangeNotifier& notifier_;
  OneShotTimer& timer_;
  SaveComplete saveComplete_;
  bool following_ = false;
  std::uint64_t run_ = 0;  // counts starts and stops, to tell a follow that ended while a save was handed out
  std::string folder_;
  std::vector<std::string> watched_;
  Saves seen_;  // each save's state when last handed out, or when following started
  std::map<std::string, Settling> settling_;
};

// The line the window shows while it follows a folder: the folder, and the
// save loaded last (named from the folder on), if any.
std::string FollowingNote(const std::string& folder, const std::string& lastLoaded);
