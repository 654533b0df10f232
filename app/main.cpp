// Tallyscope: charts the score history of Civilization III saves.
#include <memory>

#include "app/form_main.h"
#include "platform/exception.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/registry_store.h"

int main() {
  // The form keeps references to the dialogs and the registry store, so both are declared before
  // the application and destroyed after it.
  QtDialogs dialogs;
  const std::unique_ptr<RegistryStore> registry = SystemRegistry();
  TApplication Application(kApplicationTitle, dialogs);
  try {
    Application.Initialize();
    Application.CreateForm(FormMain, dialogs, *registry);
    // Waits for CreateForm, since FormMain is null until then.
    dialogs.SetOwner(FormMain);
    Application.Run();
  } catch (const Exception& error) {
    Application.ShowException(error);
  }
  return 0;
}
