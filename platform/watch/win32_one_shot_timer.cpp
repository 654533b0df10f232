/*
 * Keeps a window timer and its callback in step: both are set together, and both are ended before
 * the callback runs.
 */
#include "platform/watch/win32_one_shot_timer.h"

#include <windows.h>

#include <utility>

namespace {

constexpr UINT_PTR kTimerId = 1;

}  // namespace

Win32OneShotTimer::Win32OneShotTimer()
    : window_([this](unsigned message, std::uintptr_t, std::intptr_t) { OnMessage(message); }) {}

Win32OneShotTimer::~Win32OneShotTimer() { Stop(); }

// A timer of the same window and id replaces the one running.
void Win32OneShotTimer::Start(int milliseconds, std::function<void()> fired) {
  fired_ = std::move(fired);
  SetTimer(window_.Handle(), kTimerId, static_cast<UINT>(milliseconds), nullptr);
}

void Win32OneShotTimer::Stop() {
  KillTimer(window_.Handle(), kTimerId);
  // KillTimer leaves a WM_TIMER already queued, which finds no callback while this is empty.
  fired_ = nullptr;
}

void Win32OneShotTimer::OnMessage(unsigned message) {
  if (message != WM_TIMER) return;
  // SetTimer repeats until killed.
  KillTimer(window_.Handle(), kTimerId);
  const std::function<void()> fired = std::exchange(fired_, nullptr);
  if (fired) fired();
}
