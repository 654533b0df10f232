#pragma once

#include <QObject>

#include "platform/tasks/task_runner.h"
#include "platform/tasks/worker_thread.h"

// The task runner on Qt's event loop: the messages wake the window's thread
// through a queued call on an object of its own there.
class QtTaskRunner final : public TaskRunner {
 public:
  void Run(std::function<void()> work) override;
  void Send(std::function<void()> message) override;

 private:
  QObject receiver_;  // lives on the window's thread; its queued calls go with it
  MessageQueue messages_;
  WorkerThread worker_;  // last: it ends first, so no work sends to what is gone
};
