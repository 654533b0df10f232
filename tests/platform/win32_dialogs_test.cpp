// The Win32 dialogs as a user meets them: a timer, which the dialog's own
// message loop runs, reads the dialog that is up and answers it.
#include <windows.h>
#include <colordlg.h>
#include <dlgs.h>
#undef ChooseColor

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs/win32_dialogs.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::wstring TextOf(HWND window) {
  std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The dialog box (class "#32770") that this thread shows, if any.
HWND ShownDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM result) -> BOOL {
        if (!IsWindowVisible(window) || ClassOf(window) != L"#32770") return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The entries of a combo box, such as a file dialog's list of types.
std::vector<std::wstring> ComboEntries(HWND combo) {
  std::vector<std::wstring> entries;
  for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
    std::wstring entry(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) + 1, L'\0');
    entry.resize(SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data())));
    entries.push_back(entry);
  }
  return entries;
}

std::vector<HWND> VisibleChildren(HWND dialog) {
  std::vector<HWND> children;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM list) -> BOOL {
        if (IsWindowVisible(child)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

// Clicks a button of the dialog once the timer has returned, so that what the
// click opens runs in the dialog's loop, not inside the timer.
void Click(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Stands in for the user during one dialog: `answer` gets the dialog once it
// is up. A dialog still up a few seconds after the answer (one that refused
// it, or a second box it raised) is ended, so that a fault fails the test
// instead of hanging it.
class User {
 public:
  explicit User(std::function<void(HWND)> answer) : answer_(std::move(answer)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 20, Tick);
  }
  ~User() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  User(const User&) = delete;
  User& operator=(const User&) = delete;

  bool Answered() const { return answered_; }
  bool LeftDialogUp() const { return leftUp_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    User* user = current_;
    const HWND dialog = ShownDialog();
    if (user == nullptr || dialog == nullptr) return;
    if (!user->answered_) {
      user->answered_ = true;
      user->answer_(dialog);
    } else if (++user->ticksAfterAnswer_ > 150) {
      user->leftUp_ = true;
      EndDialog(dialog, IDCANCEL);
    }
  }

  static inline User* current_ = nullptr;
  std::function<void(HWND)> answer_;
  UINT_PTR timer_ = 0;
  bool answered_ = false;
  bool leftUp_ = false;
  int ticksAfterAnswer_ = 0;
};

class Win32DialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    owner_ = CreateWindowExW(0, L"STATIC", L"Owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (owner_ == nullptr) {
      GTEST_SKIP() << "Windows cannot be made here (under Wine: no display; the null graphics driver, "
                      "HKCU\\Software\\Wine\\Drivers Graphics=null, does without one)";
    }
    dialogs_.SetOwner(owner_);
  }
  void TearDown() override {
    if (owner_ != nullptr) DestroyWindow(owner_);
  }

  HWND owner_ = nullptr;
  Win32Dialogs dialogs_{"Tallyscope"};
  TempDir dir_;
};

constexpr char kFilter[] = "Civ III Save (.SAV)|*.SAV";

// The file-name field: a combo box in the Explorer-style dialog, an edit box in the old one.
HWND FileNameField(HWND dialog) {
  const HWND combo = GetDlgItem(dialog, cmb13);
  return combo != nullptr ? combo : GetDlgItem(dialog, edt1);
}

TEST_F(Win32DialogsTest, OpenDialogStartsInTheInitialFolderAndTakesATypedNameThatDoesNotExist) {
  const fs::path saves = dir_.Path() / u8"Saves – 東京";
  fs::create_directory(saves);
  std::ofstream(saves / "game.SAV") << 'C';
  std::vector<std::wstring> filters;
  User user([&](HWND dialog) {
    filters = ComboEntries(GetDlgItem(dialog, cmb1));
    SetWindowTextW(FileNameField(dialog), L"new game \U0001F600.SAV");
    Click(dialog, IDOK);
  });
  const std::optional<std::string> chosen = dialogs_.ChooseFileToOpen("", Utf8(saves), kFilter);
  ASSERT_TRUE(user.Answered());
  EXPECT_FALSE(user.LeftDialogUp());
  EXPECT_EQ(filters, std::vector<std::wstring>{L"Civ III Save (.SAV)"});
  EXPECT_EQ(chosen, Utf8(saves / u8"new game 😀.SAV"));
}

TEST_F(Win32DialogsTest, OpenDialogOffersTheLastFileNameAndCancelGivesNothing) {
  const fs::path saves = dir_.Path() / u8"Ünïcødé";
  fs::create_directory(saves);
  std::ofstream(saves / u8"東京.SAV") << 'C';
  const std::string last = Utf8(saves / u8"東京.SAV");
  std::wstring offered;
  User user([&](HWND dialog) {
    offered = TextOf(FileNameField(dialog));
    Click(dialog, IDOK);
  });
  EXPECT_EQ(dialogs_.ChooseFileToOpen(last, Utf8(dir_.Path()), kFilter), last);
  EXPECT_EQ(offered, L"東京.SAV");

  User cancelling([](HWND dialog) { Click(dialog, IDCANCEL); });
  EXPECT_EQ(dialogs_.ChooseFileToOpen(last, "", kFilter), std::nullopt);
  EXPECT_TRUE(cancelling.Answered());
}

// The entry chosen gives a name typed without an ending its ending.
TEST_F(Win32DialogsTest, SaveDialogOffersBothTypesAndGivesTheChosenOnesEnding) {
  const struct {
    int entry;
    std::wstring typed;
    std::u8string chosen;
  } cases[] = {
      {0, L"chart", u8"chart.png"},
      {1, L"chart \U0001F600", u8"chart 😀.svg"},
      {0, L"drawing.svg", u8"drawing.svg"},
  };
  for (const auto& c : cases) {
    std::vector<std::wstring> filters;
    User user([&](HWND dialog) {
      const HWND types = GetDlgItem(dialog, cmb1);
      filters = ComboEntries(types);
      SendMessageW(types, CB_SETCURSEL, c.entry, 0);
      // The two notices that a pick in the list sends.
      for (const WORD notification : {CBN_SELCHANGE, CBN_SELENDOK}) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notification), reinterpret_cast<LPARAM>(types));
      }
      SetWindowTextW(FileNameField(dialog), c.typed.c_str());
      Click(dialog, IDOK);
    });
    const std::optional<std::string> chosen =
        dialogs_.ChooseFileToSave("", Utf8(dir_.Path()), "PNG image (.png)|*.png|SVG drawing (.svg)|*.svg");
    ASSERT_TRUE(user.Answered());
    EXPECT_FALSE(user.LeftDialogUp());
    EXPECT_EQ(filters, (std::vector<std::wstring>{L"PNG image (.png)", L"SVG drawing (.svg)"}));
    EXPECT_EQ(chosen, Utf8(dir_.Path() / c.chosen));
  }
}

TEST_F(Win32DialogsTest, FolderDialogHasItsTitleStartsInTheFolderGivenAndCancelGivesNothing) {
  const fs::path saves = dir_.Path() / u8"Saves – 東京";
  fs::create_directories(saves / "Auto");
  std::wstring title;
  User user([&](HWND dialog) {
    title = TextOf(dialog);
    SetWindowTextW(FileNameField(dialog), L"Auto");  // named from the folder it starts in
    Click(dialog, IDOK);
  });
  EXPECT_EQ(dialogs_.ChooseFolder("Follow which folder of saves?", Utf8(saves)), Utf8(saves / "Auto"));
  ASSERT_TRUE(user.Answered());
  EXPECT_FALSE(user.LeftDialogUp());
  EXPECT_EQ(title, L"Follow which folder of saves?");

  User cancelling([](HWND dialog) { Click(dialog, IDCANCEL); });
  EXPECT_EQ(dialogs_.ChooseFolder("Follow which folder of saves?", Utf8(saves)), std::nullopt);
  EXPECT_TRUE(cancelling.Answered());
}

TEST_F(Win32DialogsTest, ColorDialogIsFullyOpenStartsAtTheGivenColourAndGivesThePickedOne) {
  UINT shown[3] = {};
  bool fullyOpen = false;
  User user([&](HWND dialog) {
    for (int i = 0; i < 3; ++i) shown[i] = GetDlgItemInt(dialog, COLOR_RED + i, nullptr, FALSE);
    // Folded, the dialog hides its right half, where the custom colour is mixed.
    RECT box;
    RECT add;
    GetWindowRect(dialog, &box);
    GetWindowRect(GetDlgItem(dialog, COLOR_ADD), &add);
    fullyOpen = add.right <= box.right && !IsWindowEnabled(GetDlgItem(dialog, COLOR_MIX));
    SetDlgItemInt(dialog, COLOR_RED, 10, FALSE);
    SetDlgItemInt(dialog, COLOR_GREEN, 20, FALSE);
    SetDlgItemInt(dialog, COLOR_BLUE, 30, FALSE);
    Click(dialog, IDOK);
  });
  const std::optional<Color> picked = dialogs_.ChooseColor(Color{200, 100, 50});
  ASSERT_TRUE(user.Answered());
  EXPECT_EQ(shown[0], 200u);
  EXPECT_EQ(shown[1], 100u);
  EXPECT_EQ(shown[2], 50u);
  EXPECT_TRUE(fullyOpen);
  EXPECT_EQ(picked, (Color{10, 20, 30}));

  User cancelling([](HWND dialog) { Click(dialog, IDCANCEL); });
  EXPECT_EQ(dialogs_.ChooseColor(clBlack), std::nullopt);
}

// The texts that a dialog's labels show, in their order.
std::vector<std::wstring> LabelTexts(HWND dialog) {
  std::vector<std::wstring> texts;
  for (const HWND child : VisibleChildren(dialog)) {
    if (ClassOf(child) == L"Static" && !TextOf(child).empty()) texts.push_back(TextOf(child));
  }
  return texts;
}

HWND ChildOfClass(HWND dialog, const std::wstring& name) {
  for (const HWND child : VisibleChildren(dialog)) {
    if (ClassOf(child) == name) return child;
  }
  return nullptr;
}

// The smoothing's question shows its range and takes whatever is typed; OK
// on a text that gives no number in the range shows why below the field and
// keeps the dialog up. Cancel gives nothing.
TEST_F(Win32DialogsTest, NumberDialogShowsItsRangeAndRefusesWhatIsOutsideItWithTheReason) {
  const std::wstring prompt = L"Smooth over how many turns? (2-100)";
  const struct {
    std::wstring typed;
    std::wstring reason;
  } refusals[] = {
      {L"250", L"250 is more than 100, the most it can be."},
      {L"-5", L"-5 is less than 2, the least it can be."},
      {L"1x", L"'1x' is not a whole number from 2 to 100."},
      {L"", L"Type a whole number from 2 to 100."},
  };
  std::wstring started;
  std::vector<std::vector<std::wstring>> shown;  // the labels at the start, then after each refusal
  bool keptUp = true;
  User user([&](HWND dialog) {
    const HWND field = ChildOfClass(dialog, L"Edit");
    started = TextOf(field);
    shown.push_back(LabelTexts(dialog));
    for (const auto& refusal : refusals) {
      SetWindowTextW(field, refusal.typed.c_str());
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
      keptUp = keptUp && IsWindowVisible(dialog);
      shown.push_back(LabelTexts(dialog));
    }
    SetWindowTextW(field, L"25");
    Click(dialog, IDOK);
  });
  EXPECT_EQ(dialogs_.AskNumber("Smooth over how many turns?", 10, 2, 100), 25);
  ASSERT_TRUE(user.Answered());
  EXPECT_FALSE(user.LeftDialogUp());
  EXPECT_EQ(started, L"10");
  EXPECT_TRUE(keptUp);
  std::vector<std::vector<std::wstring>> expected = {{prompt}};
  for (const auto& refusal : refusals) expected.push_back({prompt, refusal.reason});
  EXPECT_EQ(shown, expected);

  User cancelling([](HWND dialog) { Click(dialog, IDCANCEL); });
  EXPECT_EQ(dialogs_.AskNumber("Smooth over how many turns?", 10, 2, 100), std::nullopt);
  EXPECT_TRUE(cancelling.Answered());
}

TEST_F(Win32DialogsTest, MessagesHaveTheirTitleTextAndOneOkButtonAndErrorsAnIcon) {
  const struct {
    std::function<void(Win32Dialogs&)> show;
    std::wstring title;
    std::wstring text;
    bool icon;
  } cases[] = {
      {[](Win32Dialogs& d) { d.ShowMessage("Can not open program serial key."); },
       L"Tallyscope", L"Can not open program serial key.", false},
      {[](Win32Dialogs& d) { d.ShowError("Fehler – 東京", "Cannot open 'Ünïcødé 😀.SAV'."); },
       L"Fehler – 東京", L"Cannot open 'Ünïcødé \U0001F600.SAV'.", true},
  };
  for (const auto& c : cases) {
    std::wstring title;
    std::wstring text;
    std::vector<std::wstring> buttons;
    int icons = 0;
    HWND owner = nullptr;
    User user([&](HWND box) {
      title = TextOf(box);
      owner = GetWindow(box, GW_OWNER);
      for (const HWND child : VisibleChildren(box)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (ClassOf(child) == L"Button") buttons.push_back(TextOf(child));
        // Wine keeps an empty icon control in a box without an icon.
        const bool isIcon = (style & SS_TYPEMASK) == SS_ICON;
        if (ClassOf(child) == L"Static" && isIcon && SendMessageW(child, STM_GETICON, 0, 0) != 0) ++icons;
        if (ClassOf(child) == L"Static" && !isIcon && !TextOf(child).empty()) {
          text = TextOf(child);
        }
      }
      Click(box, IDOK);
    });
    c.show(dialogs_);
    ASSERT_TRUE(user.Answered());
    EXPECT_FALSE(user.LeftDialogUp());
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(icons, c.icon ? 1 : 0);
    EXPECT_EQ(owner, owner_);
  }
}

}  // namespace
