#pragma once

#include "platform/watch/one_shot_timer.h"
#include "platform/win32_message_window.h"

// A one-shot timer on Windows: SetTimer on a message window of its own,
// killed when it first fires.
class Win32OneShotTimer final : public OneShotTimer {
 public:
  Win32OneShotTimer();
  ~Win32OneShotTimer() override;

  void Start(int milliseconds, std::function<void()> fired) override;
  void Stop() override;
  bool Running() const override { return fired_ != nullptr; }

 private:
  void OnMessage(unsigned message);

  Win32MessageWindow window_;
  std::function<void()> fired_;
};
