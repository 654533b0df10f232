#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/background_load.h"
#include "app/saves_folder_follower.h"
#include "platform/watch/folder_change_notifier.h"
#include "platform/watch/one_shot_timer.h"
#include "save/loaded_save.h"

// The window's following of a folder of saves: the follower, what a
// followed load says, and what the band says while following (the folder,
// the followed save loaded last, the folders that cannot be followed and
// the followed saves that could not be taken whole).
class Following {
 public:
  // Takes a followed save read into the chart, as Open would.
  using TakeSave = std::function<void(LoadedSave read)>;
  // The band's note changed.
  using NoteChanged = std::function<void()>;

  // Followed saves are read by `loads`, as Open reads them.
  Following(FolderChangeNotifier& notifier, OneShotTimer& timer, BackgroundLoad& loads, TakeSave takeSave,
            NoteChanged noteChanged);

  // Starts following the folder, which is there; the newest save in it may
  // be taken at once.
  void Start(const std::string& folder);
  void Stop();
  bool On() const { return follower_.Following(); }
  const std::string& Folder() const { return follower_.Folder(); }
  // A save not followed was loaded into the chart: the band no longer
  // names the followed one.
  void OtherSaveLoaded();
  // What the band says: empty while not following.
  std::string BandNote() const;

 private:
  void LoadFollowedSave(const std::string& fileName, bool lastTry, const SavesFolderFollower::Answer& answer);
  SavesFolderFollower::Taken TakeFollowedSave(const std::string& fileName, bool lastTry,
                                              const BackgroundLoad::Read& read);
  void FoldersNoteChanged(const std::string& note);

  BackgroundLoad& loads_;
  TakeSave takeSave_;
  NoteChanged noteChanged_;
  SavesFolderFollower follower_;
  std::string lastLoaded_;  // the followed save loaded last, while the chart holds it
  // What the band says of the folders that cannot be followed, and of the
  // followed saves that could not be taken whole: one sentence for each
  // save, from its latest take, in the order they came.
  std::string foldersNote_;
  std::vector<std::pair<std::string, std::string>> saveNotes_;  // the save's path, the sentence
};

// A file as the window names it while following: from the folder on when
// it lies inside the folder, else its whole path.
std::string NameInFolder(const std::string& folder, const std::string& path);

// The line the window shows while it follows a folder, what matters most
// first: the folder, the sentences on what could not be followed or read,
// one after the other, then the save loaded last (named from the folder
// on), if any.
std::string FollowingNote(const std::string& folder, const std::string& lastLoaded,
                          const std::vector<std::string>& problems = {});
