/*
 * Passes work to the worker thread and queues one event-loop call per batch of messages.
 */
#include "platform/tasks/qt_task_runner.h"

#include <utility>

void QtTaskRunner::Run(std::function<void()> work) { worker_.Run(std::move(work)); }

void QtTaskRunner::Send(std::function<void()> message) {
  if (messages_.Add(std::move(message))) {
    QMetaObject::invokeMethod(&receiver_, [this] { messages_.RunAll(); }, Qt::QueuedConnection);
  }
}
