#include "app/background_load.h"

#include <atomic>
#include <utility>

#include "platform/utf8_path.h"

// What the worker and the window's thread share of a load. Each message
// sent back holds it, so that one arriving after the load was cancelled, or
// after the window is gone, finds it cancelled and does nothing.
struct BackgroundLoad::Load {
  std::string path;
  Loaded loaded;
  std::chrono::steady_clock::time_point started;
  std::atomic<bool> cancelled{false};
  int percentSent = -1;  // the worker's own
};

namespace {

int PercentOf(LoadProgress progress) {
  if (progress.whole <= 0) return 0;
  return static_cast<int>(progress.done * 100 / progress.whole);
}

}  // namespace

BackgroundLoad::BackgroundLoad(TaskRunner& tasks, const OneShotTimer& clock, std::function<void()> noteChanged)
    : tasks_(tasks), clock_(clock), noteChanged_(std::move(noteChanged)) {}

BackgroundLoad::~BackgroundLoad() {
  if (current_) current_->cancelled = true;
}

void BackgroundLoad::Queue(const std::string& path, Loaded loaded) {
  if (!Busy()) SetNote({});  // what an earlier stop said
  auto load = std::make_shared<Load>();
  load->path = path;
  load->loaded = std::move(loaded);
  waiting_.push_back(std::move(load));
  StartNext();
}

// The worker tells the window's thread of each new whole percent, so that
// a load sends at most a hundred messages however long it is.
void BackgroundLoad::StartNext() {
  if (current_ || waiting_.empty()) return;
  const std::shared_ptr<Load> load = waiting_.front();
  waiting_.pop_front();
  load->started = clock_.Now();
  current_ = load;
  TaskRunner& tasks = tasks_;
  tasks_.Run([this, &tasks, load] {
    const LoadWatch watch = [this, &tasks, load](LoadProgress progress) {
      if (load->cancelled) return false;
      const int percent = PercentOf(progress);
      if (percent != load->percentSent) {
        load->percentSent = percent;
        tasks.Send([this, load, percent] {
          if (!load->cancelled) Progressed(load, percent);
        });
      }
      return true;
    };
    auto read = std::make_shared<LoadedSave>();
    std::exception_ptr error;
    try {
      *read = LoadSaveFile(load->path, watch);
    } catch (...) {
      error = std::current_exception();
    }
    tasks.Send([this, load, read, error] {
      if (load->cancelled) return;
      Ended(load, [read, error] {
        if (error) std::rethrow_exception(error);
        return std::move(*read);
      });
    });
  });
}

void BackgroundLoad::Cancel() {
  DropAll();
  SetNote({});
}

void BackgroundLoad::Stop() {
  const std::string path = current_ ? current_->path : waiting_.empty() ? std::string() : waiting_.front()->path;
  DropAll();
  SetNote(path.empty() ? std::string() : "Stopped loading '" + FileNameOf(path) + "'");
}

void BackgroundLoad::DropAll() {
  waiting_.clear();
  if (current_) current_->cancelled = true;
  current_.reset();
}

void BackgroundLoad::Forget() {
  current_.reset();
  SetNote({});
}

void BackgroundLoad::SetNote(std::string note) {
  if (note == note_) return;
  note_ = std::move(note);
  noteChanged_();
}

std::string BackgroundLoad::Note() const { return note_; }

void BackgroundLoad::Progressed(const std::shared_ptr<Load>& load, int percent) {
  if (clock_.Now() - load->started < std::chrono::milliseconds(kMomentMilliseconds)) return;
  SetNote("Loading '" + FileNameOf(load->path) + "': " + std::to_string(percent) + " % - Esc stops");
}

// The note goes before the save is taken, so that the window draws it with
// the margins it had before the load; what was taken may have asked for
// more loads, or cancelled those waiting.
void BackgroundLoad::Ended(const std::shared_ptr<Load>& load, const Read& read) {
  Forget();
  load->loaded(read);
  StartNext();
}
