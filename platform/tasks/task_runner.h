#pragma once

#include <functional>

// Runs work away from the window's thread, and hands what comes of it back
// there: one worker thread, which runs its work one piece at a time, in the
// order given, and messages that run on the window's thread from its event
// loop, in the order sent.
class TaskRunner {
 public:
  virtual ~TaskRunner() = default;

  // Runs `work` on the worker thread once the work given before it is done.
  virtual void Run(std::function<void()> work) = 0;
  // Runs `message` on the window's thread from its event loop. Called from
  // any thread: the work sends what came of it this way.
  virtual void Send(std::function<void()> message) = 0;
};
