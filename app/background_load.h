#pragma once

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/tasks/task_runner.h"
#include "platform/watch/one_shot_timer.h"
#include "save/loaded_save.h"

// Loads saves on the task runner's worker while the window answers its
// events: one at a time, in the order asked for, each one once those before
// it have ended. Cancelling stops the load under way at its next block and
// drops those waiting: they come to nothing. Once a load has taken longer
// than a moment, the band's note tells how far it has come.
class BackgroundLoad {
 public:
  // Gives the save read, or throws what escaped the load.
  using Read = std::function<LoadedSave()>;
  // What came of a load that was not cancelled, on the window's thread.
  using Loaded = std::function<void(const Read& read)>;

  static constexpr int kMomentMilliseconds = 300;

  // `clock` tells the time a load has taken; `noteChanged` runs whenever
  // what Note says changes.
  BackgroundLoad(TaskRunner& tasks, const OneShotTimer& clock, std::function<void()> noteChanged);
  ~BackgroundLoad();
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;

  // Loads the save after those asked for before it.
  void Queue(const std::string& path, Loaded loaded);
  // The load under way, if any, and those waiting come to nothing.
  void Cancel();
  // Cancels them as the player's Esc does: the note then says which save
  // stopped loading ("Stopped loading 'big.SAV'") until the next load.
  void Stop();
  // Whether a save is being loaded, or saves wait to be.
  bool Busy() const { return current_ != nullptr || !waiting_.empty(); }
  // "Loading 'x.SAV': 45 % - Esc stops" while the load under way has taken
  // longer than a moment, or what the last stop said; else empty.
  std::string Note() const;

 private:
  struct Load;

  // Starts the first load waiting, unless one is under way.
  void StartNext();
  void Progressed(const std::shared_ptr<Load>& load, int percent);
  void Ended(const std::shared_ptr<Load>& load, const Read& read);
  // Ends the load under way and clears its note.
  void Forget();
  // Cancels every load, the note kept.
  void DropAll();
  // Changes the note, telling the window when it changes.
  void SetNote(std::string note);

  TaskRunner& tasks_;
  const OneShotTimer& clock_;
  std::function<void()> noteChanged_;
  std::shared_ptr<Load> current_;
  std::deque<std::shared_ptr<Load>> waiting_;
  std::string note_;
};
