/*
 * Holds one callback for a QTimer and runs it once.
 */
#include "platform/watch/qt_one_shot_timer.h"

#include <utility>

QtOneShotTimer::QtOneShotTimer() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // Emptied before the call, so that a callback that starts the timer again keeps its new one.
    const std::function<void()> fired = std::exchange(fired_, nullptr);
    if (fired) fired();
  });
}

void QtOneShotTimer::Start(int milliseconds, std::function<void()> fired) {
  fired_ = std::move(fired);
  timer_.start(milliseconds);
}

void QtOneShotTimer::Stop() {
  timer_.stop();
  fired_ = nullptr;
}
