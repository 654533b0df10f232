#include "platform/dialogs/win32_dialogs.h"

#include <windows.h>
#include <commdlg.h>
#include <shobjidl.h>
#undef ChooseColor

#include <utility>
#include <vector>

#include "platform/dialogs/win32_dialog_fields.h"
#include "platform/exception.h"
#include "platform/utf16.h"

namespace {

// The longest path Windows knows, so that any file name chosen fits.
constexpr std::size_t kFileNameCapacity = 32768;

constexpr COLORREF kWhite = 0x00FFFFFF;

const wchar_t* WideOrNull(const std::u16string& text) {
  return text.empty() ? nullptr : reinterpret_cast<const wchar_t*>(text.c_str());
}

// COM for the length of one dialog, on a thread that may have it already.
class ComForThisCall {
 public:
  ComForThisCall() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ComForThisCall() {
    if (started_) CoUninitialize();
  }
  ComForThisCall(const ComForThisCall&) = delete;
  ComForThisCall& operator=(const ComForThisCall&) = delete;

 private:
  bool started_;
};

// Releases a COM object when it goes.
template <class T>
struct Released {
  T* object = nullptr;
  ~Released() {
    if (object != nullptr) object->Release();
  }
};

// Asks through the open or the save dialog, which take the same fields.
std::optional<std::string> AskForFile(BOOL(WINAPI* ask)(OPENFILENAMEW*), HWND owner, const std::string& fileName,
                                      const std::string& initialDir, const std::string& filter, DWORD flags,
                                      const std::u16string& defaultExtension = u"") {
  const std::u16string filterText = OpenDialogFilter(filter);
  const std::u16string folder = Utf16FromUtf8(initialDir);
  std::vector<char16_t> file = OpenDialogFileBuffer(fileName, kFileNameCapacity);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = WideOrNull(filterText);
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = reinterpret_cast<wchar_t*>(file.data());
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = WideOrNull(folder);
  dialog.lpstrDefExt = WideOrNull(defaultExtension);
  dialog.Flags = flags;
  if (!ask(&dialog)) return std::nullopt;
  return FileNameFromBuffer(file);
}

}  // namespace

Win32Dialogs::Win32Dialogs(std::string applicationTitle) : applicationTitle_(std::move(applicationTitle)) {
  customColors_.fill(kWhite);
}

std::optional<std::string> Win32Dialogs::ChooseFileToOpen(const std::string& fileName, const std::string& initialDir,
                                                          const std::string& filter) {
  return AskForFile(GetOpenFileNameW, owner_, fileName, initialDir, filter, 0);
}

// The chosen entry's ending goes to a name typed without one.
std::optional<std::string> Win32Dialogs::ChooseFileToSave(const std::string& fileName, const std::string& initialDir,
                                                          const std::string& filter) {
  return AskForFile(GetSaveFileNameW, owner_, fileName, initialDir, filter,
                    OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST, DefaultExtension(filter));
}

std::optional<std::string> Win32Dialogs::ChooseFolder(const std::string& title, const std::string& initialDir) {
  const ComForThisCall com;
  Released<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.object)))) {
    throw Exception("Cannot show the folder dialog");
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog.object->GetOptions(&options);
  dialog.object->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  dialog.object->SetTitle(WideFromUtf8(title).c_str());
  Released<IShellItem> start;
  if (!initialDir.empty() &&
      SUCCEEDED(SHCreateItemFromParsingName(WideFromUtf8(initialDir).c_str(), nullptr, IID_PPV_ARGS(&start.object)))) {
    dialog.object->SetFolder(start.object);
  }
  if (FAILED(dialog.object->Show(owner_))) return std::nullopt;
  Released<IShellItem> chosen;
  if (FAILED(dialog.object->GetResult(&chosen.object))) return std::nullopt;
  PWSTR path = nullptr;
  if (FAILED(chosen.object->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
  const std::string folder = Utf8FromUtf16(reinterpret_cast<const char16_t*>(path));
  CoTaskMemFree(path);
  return folder;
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
