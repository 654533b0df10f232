#pragma once

#include <cstdint>
#include <functional>

struct HWND__;  // what windows.h's HWND points to

// A hidden window that only receives messages, for the platform parts that
// hear of things through the GUI thread's message loop: timers, notices
// posted from other threads, the clipboard's owner. Made on the GUI thread.
class Win32MessageWindow {
 public:
  // Gets every message the window receives (its number, wParam and lParam).
  using Handler = std::function<void(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;

  explicit Win32MessageWindow(Handler handler);
  ~Win32MessageWindow();
  Win32MessageWindow(const Win32MessageWindow&) = delete;
  Win32MessageWindow& operator=(const Win32MessageWindow&) = delete;

  HWND__* Handle() const { return handle_; }

 private:
  Handler handler_;
  HWND__* handle_ = nullptr;
};
