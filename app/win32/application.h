#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "app/win32/form_main.h"
#include "platform/create_form.h"
#include "platform/dialogs/dialogs.h"

// The application object: readies the common controls, creates the main
// window and runs the message loop until that window is closed.
class TApplication {
 public:
  TApplication(std::string title, Dialogs& dialogs) : Title(std::move(title)), dialogs_(dialogs) {}

  const std::string Title;

  void Initialize();

  // Creates the main window and stores it in `reference` before its
  // creation code (FormCreate) runs. An exception that escapes FormCreate
  // is shown; the window stays and is shown by Run.
  template <class... Args>
  void CreateForm(TFormMain*& reference, Args&&... args) {
    mainForm_ = CreateMainForm(reference, [this](const std::exception& error) { ShowException(error); },
                               std::forward<Args>(args)...);
  }

  // Shows the main window as the program was started (normal, maximised, ...)
  // and runs the message loop until the window is closed.
  void Run(int showCommand);

  void ShowException(const std::exception& error) { ShowExceptionBox(dialogs_, Title, error); }

 private:
  Dialogs& dialogs_;
  std::unique_ptr<TFormMain> mainForm_;
};
