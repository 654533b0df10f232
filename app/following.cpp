#include "app/following.h"

#include <exception>
#include <filesystem>

#include "platform/utf8_path.h"
#include "save/load_save.h"

namespace {

// What a followed save's load says of it, before its last try: a file that
// cannot be opened, holds nothing or gives no image yet, and one whose
// history is cut short or not there yet, may still be being written (or be
// held by the game).
SavesFolderFollower::Taken WhatTheLoadSays(const LoadResult& result) {
  switch (result.outcome) {
    case LoadOutcome::CannotOpenFile:
    case LoadOutcome::EmptyFile:
    case LoadOutcome::EmptyImage:
      return SavesFolderFollower::Taken::NotYet;
    case LoadOutcome::Loaded:
      return result.damaged || result.recordsRead == 0 ? SavesFolderFollower::Taken::Incomplete
                                                       : SavesFolderFollower::Taken::Yes;
    default:
      return SavesFolderFollower::Taken::Yes;
  }
}

}  // namespace

Following::Following(FolderChangeNotifier& notifier, OneShotTimer& timer, BackgroundLoad& loads, TakeSave takeSave,
                     NoteChanged noteChanged)
    : loads_(loads),
      takeSave_(std::move(takeSave)),
      noteChanged_(std::move(noteChanged)),
      follower_(
          notifier, timer,
          [this](const std::string& fileName, bool lastTry, const SavesFolderFollower::Answer& answer) {
            LoadFollowedSave(fileName, lastTry, answer);
          },
          [this](const std::string& note) { FoldersNoteChanged(note); }) {}

void Following::Start(const std::string& folder) {
  lastLoaded_.clear();
  foldersNote_.clear();
  saveNotes_.clear();
  follower_.Start(folder);
}

void Following::Stop() {
  follower_.Stop();
  lastLoaded_.clear();
  foldersNote_.clear();
  saveNotes_.clear();
}

void Following::OtherSaveLoaded() {
  if (lastLoaded_.empty()) return;
  lastLoaded_.clear();
  noteChanged_();
}

std::string Following::BandNote() const {
  if (!On()) return "";
  std::vector<std::string> problems;
  if (!foldersNote_.empty()) problems.push_back(foldersNote_);
  for (const auto& [save, problem] : saveNotes_) problems.push_back(problem);
  return FollowingNote(Folder(), lastLoaded_, problems);
}

void Following::FoldersNoteChanged(const std::string& note) {
  foldersNote_ = note;
  noteChanged_();
}

// A followed save loads after the saves asked for before it. A load
// cancelled (by Esc, or by saves the player asks for) gives no answer: the
// save then waits until it changes.
void Following::LoadFollowedSave(const std::string& fileName, bool lastTry,
                                 const SavesFolderFollower::Answer& answer) {
  loads_.Queue(fileName, [this, fileName, lastTry, answer](const BackgroundLoad::Read& read) {
    answer(TakeFollowedSave(fileName, lastTry, read));
  });
}

// A save is read apart from the chart, so that one still being written
// never replaces what is shown: until its last try it is taken only when
// complete. What is wrong with it goes into the band's note, never into a
// box that would take the keyboard focus from the game. A later take of the
// same save replaces its sentence there, or clears it.
SavesFolderFollower::Taken Following::TakeFollowedSave(const std::string& fileName, bool lastTry,
                                                       const BackgroundLoad::Read& loaded) {
  const std::string name = NameInFolder(Folder(), fileName);
  std::string problem;
  try {
    LoadedSave read = loaded();
    const SavesFolderFollower::Taken taken = WhatTheLoadSays(read.result);
    if (taken != SavesFolderFollower::Taken::Yes && !lastTry) return taken;
    const LoadResult result = read.result;
    takeSave_(std::move(read));
    if (result.outcome == LoadOutcome::Loaded) lastLoaded_ = fileName;
    if (result.damaged) {
      problem = DescribeDamagedSave(result, name);
    } else if (result.outcome != LoadOutcome::Loaded && result.outcome != LoadOutcome::NotASave) {
      problem = DescribeLoadFailure(result, name);
    }
  } catch (const std::exception& error) {
    problem = "Cannot read '" + name + "': " + error.what() + ".";
  }
  std::erase_if(saveNotes_, [&](const auto& note) { return note.first == fileName; });
  if (!problem.empty()) saveNotes_.emplace_back(fileName, problem);
  noteChanged_();
  return SavesFolderFollower::Taken::Yes;
}

std::string NameInFolder(const std::string& folder, const std::string& path) {
  const std::filesystem::path relative = PathFromUtf8(path).lexically_relative(PathFromUtf8(folder));
  const bool inside = !relative.empty() && *relative.begin() != "..";
  return Utf8FromPath(inside ? relative : PathFromUtf8(path));
}

std::string FollowingNote(const std::string& folder, const std::string& lastLoaded,
                          const std::vector<std::string>& problems) {
  std::string note = "Following " + folder;
  for (std::size_t k = 0; k < problems.size(); ++k) note += (k == 0 ? " - " : " ") + problems[k];
  if (!lastLoaded.empty()) note += " - last loaded: " + NameInFolder(folder, lastLoaded);
  return note;
}
