#include "platform/dialogs/win32_dialogs.h"

#include <windows.h>
#include <commdlg.h>
#undef ChooseColor

#include <utility>
#include <vector>

#include "platform/dialogs/win32_dialog_fields.h"
#include "platform/utf16.h"

namespace {

// The longest path Windows knows, so that any file name chosen fits.
constexpr std::size_t kFileNameCapacity = 32768;

constexpr COLORREF kWhite = 0x00FFFFFF;

const wchar_t* WideOrNull(const std::u16string& text) {
  return text.empty() ? nullptr : reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace

Win32Dialogs::Win32Dialogs(std::string applicationTitle) : applicationTitle_(std::move(applicationTitle)) {
  customColors_.fill(kWhite);
}

std::optional<std::string> Win32Dialogs::ChooseFileToOpen(const std::string& fileName, const std::string& initialDir,
                                                          const std::string& filter) {
  const std::u16string filterText = OpenDialogFilter(filter);
  const std::u16string folder = Utf16FromUtf8(initialDir);
  std::vector<char16_t> file = OpenDialogFileBuffer(fileName, kFileNameCapacity);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = WideOrNull(filterText);
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = reinterpret_cast<wchar_t*>(file.data());
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = WideOrNull(folder);
  dialog.Flags = 0;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return FileNameFromBuffer(file);
}

std::optional<Color> Win32Dialogs::ChooseColor(Color initial) {
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_;
  dialog.rgbResult = ColorRefFromColor(initial);
  dialog.lpCustColors = customColors_.data();
  dialog.Flags = CC_FULLOPEN | CC_RGBINIT;
  if (!ChooseColorW(&dialog)) return std::nullopt;
  return ColorFromColorRef(dialog.rgbResult);
}

void Win32Dialogs::ShowMessage(const std::string& text) {
  MessageBoxW(owner_, WideFromUtf8(text).c_str(), WideFromUtf8(applicationTitle_).c_str(), MB_OK);
}

void Win32Dialogs::ShowError(const std::string& title, const std::string& text) {
  MessageBoxW(owner_, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(), MB_OK | MB_ICONERROR);
}
