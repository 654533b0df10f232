/*
 * Joins a QTimer to the one callback it owes.
 */
#pragma once

#include <QTimer>

#include "platform/watch/one_shot_timer.h"

// A one-shot timer on Qt's event loop.
class QtOneShotTimer final : public OneShotTimer {
 public:
  QtOneShotTimer();

  void Start(int milliseconds, std::function<void()> fired) override;
  void Stop() override;
  // Already false while the callback runs: a single-shot QTimer stops before it signals.
  bool Running() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> fired_;
};
