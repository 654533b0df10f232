#include "app/win32/application.h"

#include <commctrl.h>

void TApplication::Initialize() {
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
}

// The menu's keys come first; then the dialog manager moves the focus with
// Tab, presses the focused button with Enter and hands Alt keys to the menu.
void TApplication::Run(int showCommand) {
  if (!mainForm_) return;
  mainForm_->Show(showCommand);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (TranslateAcceleratorW(mainForm_->Handle(), mainForm_->Accelerators(), &message)) continue;
    if (IsDialogMessageW(mainForm_->Handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}
