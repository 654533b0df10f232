/*
 * Puts the Dialogs questions to Windows: the common dialogs for files and colours, the COM folder
 * picker, a dialog template built in memory for numbers, and message boxes. Text goes in as UTF-16
 * and comes back as UTF-8. The calls are modal and return once the box is closed, so their buffers
 * can be locals of the calling method. For a number, AskNumber passes a NumberQuestion to
 * NumberDialogProc, which writes the answer into it before closing the dialog.
 */
#include "platform/dialogs/win32_dialogs.h"

#include <windows.h>
#include <commdlg.h>
#include <shobjidl.h>
#undef ChooseColor

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs/win32_dialog_fields.h"
#include "platform/exception.h"
#include "platform/utf16.h"

namespace {

// The longest path Windows knows, so that any file name chosen fits.
constexpr std::size_t kFileNameCapacity = 32768;

constexpr COLORREF kWhite = 0x00FFFFFF;

// A null field tells the dialog that nothing is given. The pointer belongs to text, which must
// outlive the dialog call. The cast works because wchar_t is 16 bits wide on Windows.
const wchar_t* WideOrNull(const std::u16string& text) {
  return text.empty() ? nullptr : reinterpret_cast<const wchar_t*>(text.c_str());
}

// COM for the length of one dialog, on a thread that may have it already.
class ComForThisCall {
 public:
  // A thread that already has COM in this mode gives S_FALSE, which counts as success and must be
  // balanced too. A thread in another mode gives a failure, and then there is nothing to undo.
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
  // COM calls fill this through its address; it stays null when they fail, and the destructor then
  // does nothing.
  T* object = nullptr;
  ~Released() {
    if (object != nullptr) object->Release();
  }
};

// Asks through the open or the save dialog, which take the same fields.
std::optional<std::string> AskForFile(BOOL(WINAPI* ask)(OPENFILENAMEW*), HWND owner, const std::string& fileName,
                                      const std::string& initialDir, const std::string& filter, DWORD flags,
                                      const std::u16string& defaultExtension = u"") {
  // These strings are named locals because the structure below holds only pointers to them, which
  // must stay valid while the dialog runs.
  const std::u16string filterText = OpenDialogFilter(filter);
  const std::u16string folder = Utf16FromUtf8(initialDir);
  std::vector<char16_t> file = OpenDialogFileBuffer(fileName, kFileNameCapacity);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = WideOrNull(filterText);
  // The index counts from 1, so this is the first entry.
  dialog.nFilterIndex = 1;
  // The buffer serves both ways: it holds the starting name and is overwritten with the chosen
  // one.
  dialog.lpstrFile = reinterpret_cast<wchar_t*>(file.data());
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = WideOrNull(folder);
  dialog.lpstrDefExt = WideOrNull(defaultExtension);
  dialog.Flags = flags;
  // Zero means a cancel or a failure; both are reported as no choice.
  if (!ask(&dialog)) return std::nullopt;
  return FileNameFromBuffer(file);
}

}  // namespace

Win32Dialogs::Win32Dialogs(std::string applicationTitle) : applicationTitle_(std::move(applicationTitle)) {
  // Fills the custom colour boxes of the colour dialog with white until the user defines some.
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
  // Declared before the COM objects, so that it is destroyed after them: they must be released
  // before COM is shut down.
  const ComForThisCall com;
  Released<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.object)))) {
    throw Exception("Cannot show the folder dialog");
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog.object->GetOptions(&options);
  // Adds to the default options instead of replacing them. FOS_FORCEFILESYSTEM limits the choice
  // to items that have a path, which SIGDN_FILESYSPATH below asks for.
  dialog.object->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  dialog.object->SetTitle(WideFromUtf8(title).c_str());
  Released<IShellItem> start;
  // A starting folder that cannot be resolved is skipped, and the dialog opens where Windows
  // chooses.
  if (!initialDir.empty() &&
      SUCCEEDED(SHCreateItemFromParsingName(WideFromUtf8(initialDir).c_str(), nullptr, IID_PPV_ARGS(&start.object)))) {
    dialog.object->SetFolder(start.object);
  }
  // A cancel comes back as a failure code as well.
  if (FAILED(dialog.object->Show(owner_))) return std::nullopt;
  Released<IShellItem> chosen;
  if (FAILED(dialog.object->GetResult(&chosen.object))) return std::nullopt;
  PWSTR path = nullptr;
  if (FAILED(chosen.object->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
  const std::string folder = Utf8FromUtf16(reinterpret_cast<const char16_t*>(path));
  // The path was allocated by the shell for the caller, so it is freed once it has been copied
  // into folder.
  CoTaskMemFree(path);
  return folder;
}

namespace {

// The number dialog's controls.
constexpr WORD kNumberEdit = 100;
constexpr WORD kRefusalText = 101;

// A dialog template built in memory, word by word, as a resource holds one:
// the dialog's header, then each control's, each on a DWORD boundary.
class DialogTemplate {
 public:
  // controls must equal the number of AddControl calls that follow, since Windows reads that many
  // items from the template. The sizes are in dialog units, which scale with the font.
  DialogTemplate(const std::wstring& title, short width, short height, WORD controls) {
    const DWORD style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    AddDword(style);
    AddDword(0);  // extended style
    words_.push_back(controls);
    AddShorts({0, 0, width, height});
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard dialog class
    AddText(title);
    words_.push_back(8);  // the font's size in points, and its name
    AddText(L"MS Shell Dlg");
  }

  // A control of a predefined class (0x0080 button, 0x0081 edit, 0x0082 static).
  void AddControl(WORD windowClass, WORD id, DWORD style, short x, short y, short width, short height,
                  const std::wstring& text) {
    // Two words make a DWORD, so an odd count needs one word of padding. With the title "App" the
    // header takes 11 + 4 + 1 + 13 = 29 words, and the first control starts at word 30.
    if (words_.size() % 2) words_.push_back(0);
    AddDword(style | WS_CHILD | WS_VISIBLE);
    AddDword(0);
    AddShorts({x, y, width, height});
    words_.push_back(id);
    // This marker says that the class follows as a number and not as a name.
    words_.push_back(0xFFFF);
    words_.push_back(windowClass);
    AddText(text);
    words_.push_back(0);  // no creation data
  }

  // The pointer is valid until the next AddControl, which may move the words.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void AddDword(DWORD value) {
    // The low word goes first, as a DWORD lies in memory on Windows.
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void AddShorts(std::initializer_list<short> values) {
    for (const short value : values) words_.push_back(static_cast<WORD>(value));
  }
  void AddText(const std::wstring& text) {
    words_.insert(words_.end(), text.begin(), text.end());
    // The NUL is needed even for an empty text, since it is what ends the field.
    words_.push_back(0);
  }

  std::vector<WORD> words_;
};

// What the number dialog asks, and the number it gives.
struct NumberQuestion {
  int initial;
  int lowest;
  int highest;
  int answer = 0;
};

// The text typed into the number dialog's field, in UTF-8.
std::string TypedText(HWND dialog) {
  const HWND field = GetDlgItem(dialog, kNumberEdit);
  // One more character than the text makes room for the NUL that GetWindowTextW writes; resize
  // then cuts the string to the count it returns, which leaves the NUL out.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

// Handles the start of the dialog and its two buttons; returning FALSE leaves other messages to
// the default handling. Enter arrives as IDOK, and Esc or the close box as IDCANCEL.
INT_PTR CALLBACK NumberDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Keeps the NumberQuestion pointer with the window, because later messages do not carry it.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const auto* question = reinterpret_cast<const NumberQuestion*>(lParam);
      // TRUE has the value shown as signed, so -5 survives the cast to UINT and appears as "-5".
      SetDlgItemInt(dialog, kNumberEdit, static_cast<UINT>(question->initial), TRUE);
      SendDlgItemMessageW(dialog, kNumberEdit, EM_SETSEL, 0, -1);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto* question = reinterpret_cast<NumberQuestion*>(GetWindowLongPtrW(dialog, DWLP_USER));
        const TypedNumber typed = ReadTypedNumber(TypedText(dialog), question->lowest, question->highest);
        if (!typed.number) {
          // The dialog is not ended here, so the question stays open with the text selected for
          // retyping.
          SetDlgItemTextW(dialog, kRefusalText, WideFromUtf8(typed.refusal).c_str());
          MessageBeep(MB_ICONWARNING);
          SetFocus(GetDlgItem(dialog, kNumberEdit));
          SendDlgItemMessageW(dialog, kNumberEdit, EM_SETSEL, 0, -1);
          return TRUE;
        }
        // Must be stored before EndDialog, as AskNumber reads it once the dialog has returned
        // IDOK.
        question->answer = *typed.number;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

// A small dialog of its own: the prompt with the range, a field that takes
// any text, two lines for the reason a typed text is refused, OK and
// Cancel. A refusal beeps too.
std::optional<int> Win32Dialogs::AskNumber(const std::string& prompt, int initial, int lowest, int highest) {
  // The 5 counts the controls added below. Their order is also the tab order: the field, OK,
  // Cancel. The right edge is shared: 7 + 186 and 143 + 50 are both 193, which leaves a margin of
  // 7 out of 200.
  DialogTemplate dialog(WideFromUtf8(applicationTitle_), 200, 82, 5);
  dialog.AddControl(0x0082, 0xFFFF, SS_LEFT, 7, 7, 186, 10, WideFromUtf8(NumberPrompt(prompt, lowest, highest)));
  dialog.AddControl(0x0081, kNumberEdit, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 20, 60, 13, L"");
  dialog.AddControl(0x0082, kRefusalText, SS_LEFT, 7, 38, 186, 18, L"");
  dialog.AddControl(0x0080, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 89, 61, 50, 14, L"OK");
  dialog.AddControl(0x0080, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 143, 61, 50, 14, L"Cancel");
  NumberQuestion question{initial, lowest, highest};
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner_, NumberDialogProc,
                                                 reinterpret_cast<LPARAM>(&question));
  // Covers a cancel and also a dialog that could not be created, which returns another value than
  // IDOK.
  if (result != IDOK) return std::nullopt;
  return question.answer;
}

// The windows header defines ChooseColor as a macro, which would rename this method; hence the
// #undef at the top and the explicit ChooseColorW below.
std::optional<Color> Win32Dialogs::ChooseColor(Color initial) {
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_;
  dialog.rgbResult = ColorRefFromColor(initial);
  // The dialog reads its 16 custom colours from this member and writes changes back, so they last
  // from one call to the next.
  dialog.lpCustColors = customColors_.data();
  // CC_RGBINIT makes the dialog start at rgbResult; without it the initial colour would be
  // ignored.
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
