#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/watch/folder_change_notifier.h"
#include "platform/watch/one_shot_timer.h"

// Follows a folder of saved games and the folders directly inside it (the
// game keeps its autosaves in one); a folder reached twice (through a link)
// is followed once. A save, a file whose name ends in ".sav" in any case,
// that is created or written again there is handed out once it is complete:
// when its size and time of last change have stayed the same for a second,
// each save on its own time. The same unchanged file is not handed out
// twice; one written again is handed out again. The saves there when
// following starts count as seen, save the newest, which is handed out at
// once as if it had just been written.
//
// The receiver says what it made of each save. One it cannot read yet is
// handed out again each second, a limited number of times; one whose
// history is cut short (the game may still be writing it) is handed out
// again once it changes, or as it is once it has stayed the same for a
// while. The last time a save is handed out before it is left alone, the
// receiver is told so, to take it as it is and say what is wrong with it.
//
// Folders that cannot be read or watched are named, with the reason, in a
// note of the follower's own, given again whenever it changes.
//
// It wakes only when the platform reports a change, and runs its timer only
// while a save settles or is waited on, until the first of them is due.
class SavesFolderFollower {
 public:
  // What the receiver made of a save handed out.
  enum class Taken {
    Yes,         // taken, whatever it held
    NotYet,      // not readable yet (the game still holds it, or it is empty): to be tried again
    Incomplete,  // readable, but its history is cut short: to be waited on until it changes
  };
  // What the receiver made of a save, told at once or once it has read it
  // (or never: the save is then left alone until it changes).
  using Answer = std::function<void(Taken taken)>;
  // Hands out a save; `lastTry` when it is not handed out again unless it
  // changes, whatever the answer.
  using SaveComplete = std::function<void(const std::string& path, bool lastTry, Answer answer)>;
  // The note on the folders that cannot be followed: one sentence for each,
  // naming it and the reason; empty when every folder is followed.
  using FoldersNote = std::function<void(const std::string& note)>;

  static constexpr int kSettleMilliseconds = 1000;
  // A save not readable yet is handed out this many times, a second apart.
  static constexpr int kTries = 30;
  // A save whose history is cut short is final once it has stayed the same
  // for this many seconds since it last changed; it is looked at each
  // settling time meanwhile.
  static constexpr int kPatienceSeconds = 30;

  SavesFolderFollower(FolderChangeNotifier& notifier, OneShotTimer& timer, SaveComplete saveComplete,
                      FoldersNote foldersNote = nullptr);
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
  using Time = std::chrono::steady_clock::time_point;
  // A save that changed and waits to stay unchanged for a settling time, or
  // one that was handed out and waits to be tried again or to change.
  struct Settling {
    Stamp stamp;
    Time changed;  // when it was seen changed last
    Time due;      // when it is looked at next
    int triesLeft = kTries;
    bool waitingForChange = false;  // its history was cut short
  };
  using Saves = std::map<std::string, Stamp>;
  // What a look at the folders finds.
  struct Scan {
    std::vector<std::string> folders;  // the folder and those inside it, each once
    Saves saves;
    std::vector<FolderNotWatched> unreadable;
  };

  // A save's state now; nothing when it is gone or cannot be read.
  static std::optional<Stamp> StampOf(const std::string& path);
  // A save seen changed now, to settle.
  Settling SettlingFrom(const Stamp& stamp) const;

  void OnChange();
  void OnSettled();
  Scan ScanFolders() const;
  void WatchFolders(const Scan& scan);
  // Hands out a save and keeps it settling as the answer asks.
  void HandOut(const std::string& path, Settling settling, bool lastTry);
  void TakeAnswer(const std::string& path, Settling settling, Taken taken);
  // Runs the timer until the first save settling is due, or stops it.
  void StartTimer();
  void SetNote(const std::vector<FolderNotWatched>& unreadable);

  FolderChangeNotifier& notifier_;
  OneShotTimer& timer_;
  SaveComplete saveComplete_;
  FoldersNote foldersNote_;
  bool following_ = false;
  std::uint64_t run_ = 0;  // counts starts and stops, to tell a follow that ended meanwhile
  std::string folder_;
  std::vector<std::string> watched_;
  std::vector<FolderNotWatched> notWatched_;  // what the notifier left out of the last watch
  std::string note_;
  Saves seen_;  // each save's state when last handed out, or when following started
  std::map<std::string, Settling> settling_;
};
