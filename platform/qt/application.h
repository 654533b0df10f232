#pragma once

#include <QApplication>
#include <QWidget>

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "platform/create_form.h"
#include "platform/dialogs/dialogs.h"

// The application object: starts the Qt application, creates the main
// window and runs the event loop until that window is closed.
class TApplication {
 public:
  TApplication(std::string title, Dialogs& dialogs) : Title(std::move(title)), dialogs_(dialogs) {}

  const std::string Title;

  void Initialize();

  // Creates the main window and stores it in `reference` before its
  // creation code (FormCreate) runs. An exception that escapes FormCreate
  // is shown; the window stays and is shown by Run.
  template <class Form, class... Args>
  void CreateForm(Form*& reference, Args&&... args) {
    mainForm_ = CreateMainForm(reference, [this](const std::exception& error) { ShowException(error); },
                               std::forward<Args>(args)...);
  }

  // Shows the main window and runs the event loop until it is closed.
  void Run();

  void ShowException(const std::exception& error) { ShowExceptionBox(dialogs_, Title, error); }

 private:
  Dialogs& dialogs_;
  std::unique_ptr<QApplication> qtApplication_;
  std::unique_ptr<QWidget> mainForm_;  // destroyed before the Qt application
};
