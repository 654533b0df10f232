/*
 * Two queues, each under its own mutex: one feeds the worker's loop, the other collects messages
 * until RunAll takes them.
 */
#include "platform/tasks/worker_thread.h"

#include <utility>

WorkerThread::WorkerThread() : thread_([this] { RunUntilStopped(); }) {}

WorkerThread::~WorkerThread() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    work_.clear();
  }
  given_.notify_one();
  thread_.join();
}

void WorkerThread::Run(std::function<void()> work) {
  {
    const std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
  }
  given_.notify_one();
}

void WorkerThread::RunUntilStopped() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      given_.wait(lock, [this] { return stopping_ || !work_.empty(); });
      // Checked before the queue, so stopping wins over waiting work.
      if (stopping_) return;
      work = std::move(work_.front());
      work_.pop_front();
    }
    // Runs without the lock, so the work can itself call Run without a deadlock.
    work();
  }
}

bool MessageQueue::Add(std::function<void()> message) {
  const std::lock_guard lock(mutex_);
  messages_.push_back(std::move(message));
  // Three messages added before a RunAll give true, false, false: one wake serves them all.
  return messages_.size() == 1;
}

// Taken out whole before any runs: a message may send another, which then
// waits for the next wake.
void MessageQueue::RunAll() {
  std::deque<std::function<void()>> messages;
  {
    const std::lock_guard lock(mutex_);
    messages.swap(messages_);
  }
  for (std::function<void()>& message : messages) message();
}
