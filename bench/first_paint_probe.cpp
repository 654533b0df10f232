// Starts the program as its entry does and, at the main window's first
// paint on the screen, prints the wall-clock time in nanoseconds and quits:
// bench/first-paint.sh subtracts the time it started the process at.
#include <QApplication>
#include <QEvent>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/qt/client_surface.h"
#include "app/qt/form_main.h"
#include "platform/qt/application.h"
#include "platform/dialogs/qt_dialogs.h"
#include "platform/registry/registry_store.h"
#include "platform/settings/memory_settings.h"

namespace {

class FirstPaint final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
      std::fflush(stdout);
      watched->removeEventFilter(this);
      QApplication::quit();
    }
    return false;
  }
};

}  // namespace

int main() {
  QtDialogs dialogs(kApplicationTitle);
  const std::unique_ptr<RegistryStore> registry = SystemRegistry();
  TApplication Application(kApplicationTitle, dialogs);
  Application.Initialize();
  MemorySettings settings;  // a probe keeps nothing between runs
  Application.CreateForm(FormMain, dialogs, *registry, settings);
  FirstPaint probe;
  FormMain->Surface().installEventFilter(&probe);
  Application.Run();
  return 0;
}
