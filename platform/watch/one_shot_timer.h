#pragma once

#include <chrono>
#include <functional>

// A timer that runs a task once, on the GUI thread from its event loop, after
// a delay. It wakes the machine only while it runs.
class OneShotTimer {
 public:
  virtual ~OneShotTimer() = default;

  // Runs `fired` once, `milliseconds` from now; a timer that was running is
  // started again.
  virtual void Start(int milliseconds, std::function<void()> fired) = 0;
  // Stops the timer if it runs; `fired` does not run.
  virtual void Stop() = 0;
  virtual bool Running() const = 0;
  // The clock the delays count on.
  virtual std::chrono::steady_clock::time_point Now() const { return std::chrono::steady_clock::now(); }
};
