#pragma once

#include <array>
#include <string>

#include "platform/dialogs/dialogs.h"

struct HWND__;  // what windows.h's HWND points to

// The platform's dialogs on the Win32 API: the common open, save, folder and
// colour dialogs and message boxes, modal over the owner window, with UTF-8 text in and out.
//
// windows.h defines ChooseColor as a macro (ChooseColorW): a file that
// includes windows.h and this header should #undef ChooseColor after windows.h.
class Win32Dialogs final : public Dialogs {
 public:
  // Messages are titled with the application's title.
  explicit Win32Dialogs(std::string applicationTitle);

  // The window the dialogs belong to; none (the desktop) until set.
  void SetOwner(HWND__* owner) { owner_ = owner; }

  // The open dialog: no options, so a typed file name need not exist.
  std::optional<std::string> ChooseFileToOpen(const std::string& fileName, const std::string& initialDir,
                                              const std::string& filter) override;
  // The save dialog: asks before replacing a file, and leaves the current
  // folder as it was.
  std::optional<std::string> ChooseFileToSave(const std::string& fileName, const std::string& initialDir,
                                              const std::string& filter) override;
  // The folder dialog of Windows Vista and later (IFileOpenDialog picking folders).
  std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initialDir) override;
  // The colour dialog, fully open.
  std::optional<Color> ChooseColor(Color initial) override;
  std::optional<int> AskNumber(const std::string& prompt, int initial, int lowest, int highest) override;
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& title, const std::string& text) override;

 private:
  std::string applicationTitle_;
  HWND__* owner_ = nullptr;
  // The colour dialog's custom colours (COLORREF values), kept for the run.
  std::array<unsigned long, 16> customColors_;
};
