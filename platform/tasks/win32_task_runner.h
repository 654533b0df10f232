#pragma once

#include "platform/tasks/task_runner.h"
#include "platform/tasks/worker_thread.h"
#include "platform/win32_message_window.h"

// The task runner on Windows: a message posted to a message window of its
// own wakes the window's thread for the messages sent.
class Win32TaskRunner final : public TaskRunner {
 public:
  Win32TaskRunner();

  void Run(std::function<void()> work) override;
  void Send(std::function<void()> message) override;

 private:
  Win32MessageWindow window_;
  MessageQueue messages_;
  WorkerThread worker_;  // last: it ends first, so no work sends to what is gone
};
