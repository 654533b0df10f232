#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A thread that runs the work given to it, one piece at a time, in order.
// It ends with this object, once the piece under way is done; what was not
// begun is dropped.
class WorkerThread {
 public:
  WorkerThread();
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  void Run(std::function<void()> work);

 private:
  void RunUntilStopped();

  std::mutex mutex_;
  std::condition_variable given_;
  std::deque<std::function<void()>> work_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the rest is made
};

// Messages sent from any thread to be run on the window's thread: they wait
// here until the window's thread, woken by the back end, takes them.
class MessageQueue {
 public:
  // Keeps the message; true when the queue was empty, so that the window's
  // thread is to be woken.
  bool Add(std::function<void()> message);
  // Runs, on the window's thread, the messages sent so far.
  void RunAll();

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> messages_;
};
