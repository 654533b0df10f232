// Starts the program as its entry does, with the save given if any, and at
// the main window's first paint on the screen that shows that save, prints
// the wall-clock time in nanoseconds and quits: bench/first-paint.sh
// subtracts the time it started the process at. Exit status 1 when a paint
// without the save came first.
#include <QApplication>
#include <QEvent>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/qt/client_surface.h"
#include "app/qt/form_main.h"
#include "platform/dialogs/qt_dialogs.h"
#include "platform/qt/application.h"
#include "platform/registry/registry_store.h"
#include "platform/settings/memory_settings.h"

namespace {

class FirstPaint final : public QObject {
 public:
  explicit FirstPaint(bool withSave) : withSave_(withSave) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    const bool saveShown = !withSave_ || !FormMain->Chart().Document().SeriesFile().empty();
    if (!saveShown) paintedWithoutTheSave = true;
    if (saveShown) {
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
      std::fflush(stdout);
      watched->removeEventFilter(this);
      QApplication::quit();
    }
    return false;
  }

 public:
  bool paintedWithoutTheSave = false;

 private:
  bool withSave_;
};

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  QtDialogs dialogs(kApplicationTitle);
  const std::unique_ptr<RegistryStore> registry = SystemRegistry();
  TApplication Application(kApplicationTitle, dialogs);
  Application.Initialize();
  MemorySettings settings;  // a probe keeps nothing between runs
  Application.CreateForm(FormMain, dialogs, *registry, settings);
  FirstPaint probe(line.save.has_value());
  FormMain->Surface().installEventFilter(&probe);
  FormMain->StartFromCommandLine(line);
  Application.Run();
  return probe.paintedWithoutTheSave ? 1 : 0;
}
