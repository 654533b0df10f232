#include "platform/qt/application.h"

void TApplication::Initialize() {
  // Qt gets the program name alone, so that it takes none of the program's
  // arguments (a save's path, whatever it looks like) for an option of its own.
  static int argc = 1;
  static char name[] = "tallyscope";
  static char* argv[] = {name, nullptr};
  qtApplication_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(name);
  // No display name: Qt would append it to every window's title on X11
  // ("Tallyscope v.02 — Tallyscope"). The message boxes take Title instead.
}

void TApplication::Run() {
  if (!mainForm_) return;
  mainForm_->show();
  QApplication::exec();
}
