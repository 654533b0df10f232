#pragma once

#include <functional>
#include <utility>

#include "platform/watch/one_shot_timer.h"

// A timer for tests: it fires when the test says its time is up.
class ManualOneShotTimer final : public OneShotTimer {
 public:
  void Start(int milliseconds, std::function<void()> fired) override {
    delay_ = milliseconds;
    fired_ = std::move(fired);
    lastFired_ = fired_;
  }
  void Stop() override { fired_ = nullptr; }
  bool Running() const override { return fired_ != nullptr; }

  int Delay() const { return delay_; }
  // The delay has passed: runs the task if the timer runs.
  void Fire() {
    if (!fired_) return;
    const std::function<void()> fired = std::move(fired_);
    fired_ = nullptr;
    fired();
  }
  // Runs the last task started, running or not: a timer event that was
  // already queued when the timer stopped.
  void FireLate() {
    if (!lastFired_) return;
    const std::function<void()> fired = lastFired_;
    fired();
  }

 private:
  int delay_ = 0;
  std::function<void()> fired_;
  std::function<void()> lastFired_;
};
