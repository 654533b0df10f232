/*
 * Passes work to the worker thread, and has messages run when a posted window message arrives.
 */
#include "platform/tasks/win32_task_runner.h"

#include <windows.h>

#include <utility>

namespace {

constexpr UINT kMessagesSent = WM_APP;

}  // namespace

Win32TaskRunner::Win32TaskRunner()
    : window_([this](unsigned message, std::uintptr_t, std::intptr_t) {
        if (message == kMessagesSent) messages_.RunAll();
      }) {}

void Win32TaskRunner::Run(std::function<void()> work) { worker_.Run(std::move(work)); }

void Win32TaskRunner::Send(std::function<void()> message) {
  // Only a message that finds the queue empty posts a wake.
  if (messages_.Add(std::move(message))) PostMessageW(window_.Handle(), kMessagesSent, 0, 0);
}
