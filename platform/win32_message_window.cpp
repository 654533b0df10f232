/*
 * Passes a message-only window's messages to a handler. The constructor hands the handler's
 * address to window creation, the window procedure keeps it in the window's user data, and later
 * messages are looked up through it.
 */
#include "platform/win32_message_window.h"

#include <windows.h>

#include <utility>

#include "platform/exception.h"

namespace {

constexpr wchar_t kClassName[] = L"TallyscopeMessageWindow";

LRESULT CALLBACK MessageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages sent before this one find the user data zero and skip the handler.
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  } else if (const auto* handler =
                 reinterpret_cast<const Win32MessageWindow::Handler*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    (*handler)(message, wParam, lParam);
  }
  // The handler only listens: its messages still get the default treatment, and WM_NCCREATE must,
  // or creation fails.
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClassOnce(HINSTANCE instance) {
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  if (GetClassInfoExW(instance, kClassName, &known)) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = MessageWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);
}

}  // namespace

Win32MessageWindow::Win32MessageWindow(Handler handler) : handler_(std::move(handler)) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterClassOnce(instance);
  // The window keeps this address, so handler_ must stay in place while it lives.
  handle_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, &handler_);
  if (handle_ == nullptr) throw Exception("Cannot create a message window");
}

Win32MessageWindow::~Win32MessageWindow() {
  // DestroyWindow sends messages itself; with the pointer cleared, they no longer reach the
  // handler.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  DestroyWindow(handle_);
}
