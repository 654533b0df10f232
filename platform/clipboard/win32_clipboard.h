#pragma once

#include "platform/clipboard/clipboard.h"
#include "platform/win32_message_window.h"

// The clipboard on Windows: the picture as a packed bitmap (CF_DIB), owned
// by a message window of its own. Made on the GUI thread.
class Win32Clipboard final : public Clipboard {
 public:
  Win32Clipboard();

  bool SetImage(const Image& image) override;

 private:
  Win32MessageWindow owner_;
};
