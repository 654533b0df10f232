// The Win32 back ends of the platform parts that following and Copy Chart
// use, with the system's real change notifications, timers and clipboard
// (under Wine on Linux, on its null display driver).
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/clipboard/dib.h"
#include "platform/clipboard/win32_clipboard.h"
#include "platform/drop/win32_dropped_files.h"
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
// file written again in place are each reported, on this thread.
TEST(Win32FolderChangeNotifier, ReportsNewFilesAndFilesWrittenAgain) {
  TempDir root;
  const std::filesystem::path inside = root.Path() / "Auto";
  std::filesystem::create_directory(inside);
  WriteText(root.Path() / "old.SAV", "old");
  Win32FolderChangeNotifier notifier;
  int changes = 0;
  DWORD thread = 0;
  const std::string missing = (root.Path() / "missing").string();
  const std::vector<FolderNotWatched> left = notifier.Watch({root.Path().string(), inside.string(), missing}, [&] {
    ++changes;
    thread = GetCurrentThreadId();
  });
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].folder, missing);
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
