// Tallyscope: charts the score history of Civilization III saves.
// Started with a file, as Explorer does, it opens that save at once; with
// --follow DIR it follows that folder from the start.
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
#include "platform/utf16.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  Win32Dialogs dialogs(kApplicationTitle);
  const std::unique_ptr<RegistryStore> registry = SystemRegistry();
  TApplication Application(kApplicationTitle, dialogs);
  try {
    Application.Initialize();
    Application.CreateForm(FormMain, dialogs, *registry);
    dialogs.SetOwner(FormMain->Handle());
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i) arguments.push_back(Utf8FromWide(__wargv[i]));
    FormMain->StartFromCommandLine(ReadCommandLine(arguments));
    Application.Run(showCommand);
  } catch (const Exception& error) {
    Application.ShowException(error);
  }
  return 0;
}
