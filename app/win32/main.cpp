// Tallyscope: charts the score history of Civilization III saves.
// Started with a file, as Explorer does, it opens that save at once; with
// --follow DIR it follows that folder from the start. --help and --version
// show their text in a message box, as a window program has no console, as
// does an unknown option, a usage error.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/win32/application.h"
#include "app/win32/form_main.h"
#include "platform/dialogs/win32_dialogs.h"
#include "platform/exception.h"
#include "platform/registry/registry_store.h"
#include "platform/settings/win32_settings.h"
#include "platform/utf16.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  std::vector<std::string> arguments;
  for (int i = 1; i < __argc; ++i) arguments.push_back(Utf8FromWide(__wargv[i]));
  const CommandLine line = ReadCommandLine(arguments);
  if (line.request == CommandLine::Request::UsageError) {
    MessageBoxW(nullptr, WideFromUtf8(WindowProgramUsageError(line)).c_str(), WideFromUtf8(kApplicationTitle).c_str(),
                MB_OK | MB_ICONERROR);
    return 2;
  }
  if (line.request != CommandLine::Request::Window) {
    const std::string text = line.request == CommandLine::Request::Help ? WindowProgramHelpInTabs() : WindowProgramVersion();
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(kApplicationTitle).c_str(), MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  Win32Dialogs dialogs(kApplicationTitle);
  const std::unique_ptr<RegistryStore> registry = SystemRegistry();
  Win32Settings settings;
  TApplication Application(kApplicationTitle, dialogs);
  try {
    Application.Initialize();
    Application.CreateForm(FormMain, dialogs, *registry, settings);
    dialogs.SetOwner(FormMain->Handle());
    FormMain->StartFromCommandLine(line);
    Application.Run(showCommand);
  } catch (const Exception& error) {
    Application.ShowException(error);
  }
  return 0;
}
