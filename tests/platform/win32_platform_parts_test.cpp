// The Win32 back ends of the platform parts that following and Copy Chart
// use, with the system's real change notifications, timers and clipboard
// (under Wine on Linux, on its null display driver).
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/clipboard/dib.h"
#include "platform/clipboard/win32_clipboard.h"
#include "platform/drop/win32_dropped_files.h"
#include "platform/tasks/win32_task_runner.h"
#include "platform/watch/win32_folder_change_notifier.h"
#include "platform/watch/win32_one_shot_timer.h"
#include "tests/support/test_files.h"

namespace {

// How long a notice or a timer may take before the test fails; they come in
// milliseconds.
constexpr DWORD kPatience = 5000;

// Runs the thread's message loop until `done` holds or `milliseconds` pass.
void RunMessagesUntil(const std::function<bool()>& done, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  while (!done() && GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file created in a watched folder, one in another watched folder, and a
// file written again in place are each reported, on this thread; a folder
// that cannot be watched (a file) is named, and one not there is not.
TEST(Win32FolderChangeNotifier, ReportsNewFilesAndFilesWrittenAgain) {
  TempDir root;
  const std::filesystem::path inside = root.Path() / "Auto";
  std::filesystem::create_directory(inside);
  WriteText(root.Path() / "old.SAV", "old");
  Win32FolderChangeNotifier notifier;
  int changes = 0;
  DWORD thread = 0;
  const std::string file = (root.Path() / "old.SAV").string();
  const std::string missing = (root.Path() / "missing").string();
  const std::vector<FolderNotWatched> left =
      notifier.Watch({root.Path().string(), inside.string(), file, missing}, [&] {
        ++changes;
        thread = GetCurrentThreadId();
      });
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].folder, file);
  EXPECT_FALSE(left[0].reason.empty());

  const struct {
    std::filesystem::path file;
    std::string text;
  } cases[] = {
      {root.Path() / "old.SAV", "written again"},
      {root.Path() / "new.SAV", "new"},
      {inside / "Autosave.SAV", "auto"},
  };
  for (const auto& c : cases) {
    const int before = changes;
    WriteText(c.file, c.text);
    RunMessagesUntil([&] { return changes > before; }, kPatience);
    EXPECT_GT(changes, before) << c.file.string();
  }
  EXPECT_EQ(thread, GetCurrentThreadId());

  notifier.Stop();
  const int stopped = changes;
  WriteText(root.Path() / "late.SAV", "late");
  RunMessagesUntil([] { return false; }, 200);
  EXPECT_EQ(changes, stopped);
}

// Each kind of change is reported on its own: the setup is made before the
// watch, so that the change is the only notice. Reading a file is no change.
TEST(Win32FolderChangeNotifier, ReportsEachKindOfChangeAndNothingElse) {
  namespace fs = std::filesystem;
  const struct {
    const char* change;
    std::function<void(const fs::path& watched, const fs::path& elsewhere)> make;
    bool reported;
  } cases[] = {
      {"a file overwritten in place",
       [](const fs::path& w, const fs::path&) {
         std::fstream(w / "old.SAV", std::ios::binary | std::ios::in | std::ios::out) << "OLD";
       },
       true},
      {"a folder made inside", [](const fs::path& w, const fs::path&) { fs::create_directory(w / "Auto"); }, true},
      {"a file moved in", [](const fs::path& w, const fs::path& e) { fs::rename(e / "in.SAV", w / "in.SAV"); }, true},
      {"a file removed", [](const fs::path& w, const fs::path&) { fs::remove(w / "old.SAV"); }, true},
      {"a file read",
       [](const fs::path& w, const fs::path&) {
         std::string text;
         std::ifstream(w / "old.SAV") >> text;
       },
       false},
  };
  for (const auto& c : cases) {
    TempDir root;
    const fs::path watched = root.Path() / "Saves";
    const fs::path elsewhere = root.Path() / "elsewhere";
    fs::create_directories(watched);
    fs::create_directories(elsewhere);
    WriteText(watched / "old.SAV", "old");
    WriteText(elsewhere / "in.SAV", "in");
    Win32FolderChangeNotifier notifier;
    int changes = 0;
    ASSERT_TRUE(notifier.Watch({watched.string()}, [&] { ++changes; }).empty());
    c.make(watched, elsewhere);
    RunMessagesUntil([&] { return changes > 0; }, c.reported ? kPatience : 300);
    EXPECT_EQ(changes > 0, c.reported) << c.change;
  }
}

// The notices of a change come in. A folder removed stays there while a
// handle to it is open (as Windows and Wine delete): the steps of a
// replacement are taken apart, as another program's would be.
void LetTheWatchSee() { RunMessagesUntil([] { return false; }, 300); }

// A folder watched by its path and replaced, or not there at first, is
// watched again once a folder is there: a file written in it then is
// reported.
TEST(Win32FolderChangeNotifier, FollowsFoldersByTheirPaths) {
  namespace fs = std::filesystem;
  const struct {
    const char* replacement;
    std::function<void(const fs::path& root)> make;
    fs::path writtenIn;  // from the root on
  } cases[] = {
      {"removed and made again",
       [](const fs::path& r) {
         fs::remove_all(r / "Saves" / "Auto");
         fs::remove(r / "Saves" / "old.SAV");
         LetTheWatchSee();
         fs::remove(r / "Saves");
         LetTheWatchSee();
         fs::create_directory(r / "Saves");
       },
       "Saves"},
      {"replaced by a rename",
       [](const fs::path& r) {
         fs::rename(r / "Saves", r / "Saves.old");
         fs::rename(r / "other", r / "Saves");
       },
       "Saves"},
      {"Auto replaced by a rename",
       [](const fs::path& r) {
         fs::rename(r / "Saves" / "Auto", r / "Auto.old");
         fs::rename(r / "other", r / "Saves" / "Auto");
       },
       fs::path("Saves") / "Auto"},
      {"Auto removed and made again",
       [](const fs::path& r) {
         fs::remove_all(r / "Saves" / "Auto");
         LetTheWatchSee();
         fs::create_directory(r / "Saves" / "Auto");
       },
       fs::path("Saves") / "Auto"},
      {"not there at first, with the folder above",
       [](const fs::path& r) { fs::create_directories(r / "later" / "Saves"); }, fs::path("later") / "Saves"},
  };
  for (const auto& c : cases) {
    TempDir root;
    const fs::path r = root.Path();
    fs::create_directories(r / "Saves" / "Auto");
    fs::create_directory(r / "other");
    WriteText(r / "Saves" / "old.SAV", "old");
    Win32FolderChangeNotifier notifier;
    int changes = 0;
    const std::vector<std::string> folders = {(r / "Saves").string(), (r / "Saves" / "Auto").string(),
                                              (r / "later" / "Saves").string()};
    ASSERT_TRUE(notifier.Watch(folders, [&] { ++changes; }).empty()) << c.replacement;
    c.make(r);
    LetTheWatchSee();

    const int before = changes;
    WriteText(r / c.writtenIn / "new.SAV", "new");
    RunMessagesUntil([&] { return changes > before; }, kPatience);
    EXPECT_GT(changes, before) << c.replacement;
  }
}

TEST(Win32OneShotTimer, FiresOnceAndNotWhenStopped) {
  Win32OneShotTimer timer;
  int fired = 0;
  timer.Start(10, [&] { ++fired; });
  EXPECT_TRUE(timer.Running());
  RunMessagesUntil([&] { return fired > 0; }, kPatience);
  RunMessagesUntil([] { return false; }, 50);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.Running());

  timer.Start(10, [&] { ++fired; });
  timer.Stop();
  RunMessagesUntil([] { return false; }, 100);
  EXPECT_EQ(fired, 1);
}

// Work runs on a thread of its own, each piece after the one before; what
// it sends runs on this thread from the message loop, in order.
TEST(Win32TaskRunner, RunsWorkElsewhereAndSendsBackHere) {
  Win32TaskRunner tasks;
  const std::thread::id here = std::this_thread::get_id();
  std::atomic<int> workedHere = 0;
  std::vector<int> sent;
  for (int k = 0; k < 3; ++k) {
    tasks.Run([&, k] {
      if (std::this_thread::get_id() == here) ++workedHere;
      if (k == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      tasks.Send([&, k] {
        if (std::this_thread::get_id() == here) sent.push_back(k);
      });
    });
  }
  EXPECT_TRUE(sent.empty());
  RunMessagesUntil([&] { return sent.size() == 3; }, kPatience);
  EXPECT_EQ(sent, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(workedHere, 0);
}

TEST(Win32Clipboard, HoldsThePictureAsAPackedBitmap) {
  Image picture(3, 2, clWindow);
  picture.SetPixel(2, 1, Color{200, 10, 20});
  Win32Clipboard clipboard;
  ASSERT_TRUE(clipboard.SetImage(picture));
  ASSERT_TRUE(OpenClipboard(nullptr));
  const HANDLE data = GetClipboardData(CF_DIB);
  std::vector<std::uint8_t> held;
  if (data != nullptr) {
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(data));
    held.assign(bytes, bytes + GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  const std::vector<std::uint8_t> expected = PackedDib(picture);
  ASSERT_GE(held.size(), expected.size());
  held.resize(expected.size());  // global memory may be rounded up
  EXPECT_EQ(held, expected);
}

// A drop as the shell hands it to a window: a DROPFILES header, then the
// names in UTF-16, each ended by a NUL, and one more NUL at the end.
TEST(DroppedFiles, GivesTheNamesOfADropInOrder) {
  const std::wstring names = std::wstring(L"C:\\Saves\\a b.SAV") + L'\0' + L"D:\\東京 \U0001F600.SAV" + L'\0' + L'\0';
  const SIZE_T size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GHND, size);
  ASSERT_NE(memory, nullptr);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  EXPECT_EQ(DroppedFiles(static_cast<HDROP>(memory)),
            (std::vector<std::string>{"C:\\Saves\\a b.SAV", "D:\\東京 😀.SAV"}));
  GlobalFree(memory);
}

}  // namespace
