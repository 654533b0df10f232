#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

#include "platform/tasks/task_runner.h"

// A task runner for tests, on the test's own thread. Unless held, it runs
// work as it is given and messages as they are sent, as if the window's
// thread did the work itself; held, both wait until the test runs them.
class ManualTaskRunner final : public TaskRunner {
 public:
  void Run(std::function<void()> work) override {
    if (held_) {
      work_.push_back(std::move(work));
    } else {
      work();
    }
  }
  void Send(std::function<void()> message) override {
    if (held_) {
      messages_.push_back(std::move(message));
    } else {
      message();
    }
  }

  void Hold() { held_ = true; }
  // Runs the work given so far, in order; the messages it sends wait.
  void RunWork() {
    while (!work_.empty()) {
      const std::function<void()> work = std::move(work_.front());
      work_.pop_front();
      work();
    }
  }
  // Runs the oldest message sent, as the window's event loop takes it.
  void DeliverMessage() {
    const std::function<void()> message = std::move(messages_.front());
    messages_.pop_front();
    message();
  }
  // Runs the messages sent so far, in order.
  void DeliverMessages() {
    while (!messages_.empty()) DeliverMessage();
  }
  std::size_t WorkWaiting() const { return work_.size(); }
  std::size_t MessagesWaiting() const { return messages_.size(); }

 private:
  bool held_ = false;
  std::deque<std::function<void()>> work_;
  std::deque<std::function<void()>> messages_;
};
