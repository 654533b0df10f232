#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "platform/watch/one_shot_timer.h"

// A timer for tests, on a clock of its own that moves only when the test
// says: it fires when the test says its time is up.
class ManualOneShotTimer final : public OneShotTimer {
 public:
  void Start(int milliseconds, std::function<void()> fired) override {
    delay_ = milliseconds;
    due_ = now_ + std::chrono::milliseconds(milliseconds);
    fired_ = std::move(fired);
    lastFired_ = fired_;
  }
  void Stop() override { fired_ = nullptr; }
  bool Running() const override { return fired_ != nullptr; }
  std::chrono::steady_clock::time_point Now() const override { return now_; }

  int Delay() const { return delay_; }
  // The delay has passed: the clock moves on to its end, and the task runs
  // if the timer runs.
  void Fire() {
    if (!fired_) return;
    now_ = std::max(now_, due_);
    const std::function<void()> fired = std::move(fired_);
    fired_ = nullptr;
    fired();
  }
  // The clock moves on by that much, and the timer fires whenever it is due
  // on the way.
  void Advance(int milliseconds) {
    const auto end = now_ + std::chrono::milliseconds(milliseconds);
    while (fired_ && due_ <= end) Fire();
    now_ = end;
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
  std::chrono::steady_clock::time_point now_{};
  std::chrono::steady_clock::time_point due_{};
  std::function<void()> fired_;
  std::function<void()> lastFired_;
};
