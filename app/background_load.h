#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/tasks/task_runner.h"
#include "platform/watch/one_shot_timer.h"
#include "save/loaded_save.h"

// Loads saves on the task runner's worker while the window answers its
// events: one at a time, a new load cancelling the one under way, which then
// stops at its next block and comes to nothing. Once a load has taken longer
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

  void Start(const std::string& path, Loaded loaded);
  // The load under way, if any, comes to nothing.
  void Cancel();
  bool Busy() const { return current_ != nullptr; }
  // "Loading 'x.SAV': 45 %" while the load under way has taken longer than
  // a moment; else empty.
  std::string Note() const;

 private:
  struct Load;

  void Progressed(const std::shared_ptr<Load>& load, int percent);
  void Ended(const std::shared_ptr<Load>& load, const Read& read);
  // Ends the load under way and clears its note.
  void Forget();

  TaskRunner& tasks_;
  const OneShotTimer& clock_;
  std::function<void()> noteChanged_;
  std::shared_ptr<Load> current_;
  std::string note_;
};
