// Tallyscope: charts the score history of Civilization III saves.
// Started with a file, as a file manager does, it opens that save at once;
// with --follow DIR it follows that folder from the start. --help and
// --version print and end before anything needs a display, as does an
// unknown option, a usage error.
#include <QApplication>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/qt/form_main.h"
#include "platform/exception.h"
#include "platform/qt/application.h"
#include "platform/dialogs/qt_dialogs.h"
#include "platform/registry/registry_store.h"
#include "platform/settings/qt_settings.h"

int main(int argc, char** argv) {
  const CommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.request == CommandLine::Request::UsageError) {
    std::cerr << WindowProgramUsageError(line);
    return 2;
  }
  if (line.request != CommandLine::Request::Window) {
    std::cout << (line.request == CommandLine::Request::Help ? WindowProgramHelp() : WindowProgramVersion());
    return std::cout.flush() ? 0 : 1;
  }
  QtDialogs dialogs(kApplicationTitle);
  const std::unique_ptr<RegistryStore> registry = SystemRegistry();
  QtSettings settings;
  TApplication Application(kApplicationTitle, dialogs);
  try {
    Application.Initialize();
    // Lets a Wayland desktop match the window to its desktop entry and icon.
    QApplication::setDesktopFileName("io.github.tallyscope.Tallyscope");
    Application.CreateForm(FormMain, dialogs, *registry, settings);
    dialogs.SetOwner(FormMain);
    FormMain->StartFromCommandLine(line);
    Application.Run();
  } catch (const Exception& error) {
    Application.ShowException(error);
  }
  return 0;
}
