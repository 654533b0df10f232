// The window on the Win32 API: where its controls sit at the design size and
// at other screen scales, the open button's glyph, and the real window's
// controls reporting to the shared window, driven through its messages
// (under Wine with its null display driver).
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/file_drop.h"
#include "app/open_glyph.h"
#include "app/win32/form_controls.h"
#include "app/win32/form_main.h"
#include "app/win32/speed_button.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/registry/memory_registry.h"
#include "platform/settings/memory_settings.h"
#include "platform/utf16.h"
#include "tests/support/control_places.h"
#include "tests/support/expected_picture.h"
#include "tests/support/save_images.h"
#include "tests/support/test_files.h"

namespace {

constexpr Color kRed{200, 0, 0};
constexpr Color kOlive{128, 128, 0};

// The glyph lies on olive, its bottom-left pixel's colour, which the button
// shows as its own face; every other pixel stays as drawn.
TEST(SpeedButton, ShowsTheFaceWhereTheGlyphIsTransparent) {
  const Image glyph = OpenGlyphOnOlive();
  ASSERT_EQ(glyph.Width(), 16);
  ASSERT_EQ(glyph.Height(), 16);
  EXPECT_EQ(glyph.PixelAt(0, 15), kOlive);
  const Image shown = GlyphOnFace(glyph, clBtnFace);
  int face = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      EXPECT_NE(shown.PixelAt(x, y), kOlive) << x << "," << y;
      if (glyph.PixelAt(x, y) != kOlive) {
        EXPECT_EQ(shown.PixelAt(x, y), glyph.PixelAt(x, y)) << x << "," << y;
      }
      face += shown.PixelAt(x, y) == clBtnFace;
    }
  }
  EXPECT_EQ(shown.PixelAt(6, 7), clWindow);  // the page
  EXPECT_GT(face, 100);
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring MenuText(HMENU menu, int position) {
  wchar_t text[64] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
  return text;
}

RECT ClientRect(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client;
}

// The real window, started as the program starts it, with dialogs that
// answer from a script.
class Win32WindowTest : public testing::Test {
 protected:
  ScriptedDialogs dialogs;
  MemoryRegistry registry;
  MemorySettings settings;
  TempDir folder;
  std::unique_ptr<TFormMain> form;

  void SetUp() override {
    form = std::make_unique<TFormMain>(dialogs, registry, settings);
    form->FormCreate(form.get());
    form->Show(SW_SHOWNORMAL);
    RunMessages();
  }

  // Runs the messages waiting, and those they cause, as the program's loop does.
  void RunMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) continue;
      if (form->Handle() && IsDialogMessageW(form->Handle(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  void PressKey(WPARAM key) {
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
    PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000000);
    RunMessages();
  }

  void Type(const std::wstring& text) {
    for (const wchar_t c : text) SendMessageW(GetFocus(), WM_CHAR, c, 0);
    RunMessages();
  }

  void ClickOpenButton() {
    const HWND button = form->Control(kButtonOpen);
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    RunMessages();
  }

  std::string Save(const std::vector<std::int32_t>& scores) {
    const std::string path = folder.File("game.SAV");
    WriteBytes(path, SaveImage(scores));
    return path;
  }

  void ExpectPicture(const Image& expected) { EXPECT_EQ(FirstDifference(form->ShownPicture(), expected), ""); }
};

TEST_F(Win32WindowTest, StartsAsTheFormDescribesIt) {
  const HWND window = form->Handle();
  EXPECT_EQ(TextOf(window), L"Tallyscope v.02");
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  for (const LONG wanted : {WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_CLIPCHILDREN}) {
    EXPECT_EQ(style & wanted, wanted) << std::hex << wanted;
  }
  EXPECT_EQ(style & (WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL), 0);
  const RECT client = ClientRect(window);
  EXPECT_EQ(client.right, 540);
  EXPECT_EQ(client.bottom, 540);

  // The form's File menu, with the program's further items before its
  // separator, then the View menu; only those further items have keys.
  const HMENU bar = GetMenu(window);
  EXPECT_EQ(MenuText(bar, 0), L"File");
  const HMENU file = GetSubMenu(bar, 0);
  ASSERT_EQ(GetMenuItemCount(file), 6);
  EXPECT_EQ(MenuText(file, 0), L"Open Civ III Save");
  EXPECT_EQ(MenuText(file, 1), L"&Follow Saves Folder");
  EXPECT_EQ(MenuText(file, 2), L"&Save Chart As...\tCtrl+S");
  EXPECT_EQ(MenuText(file, 3), L"&Copy Chart\tCtrl+Shift+C");
  EXPECT_TRUE(GetMenuState(file, 4, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(MenuText(file, 5), L"Exit");
  EXPECT_EQ(MenuText(bar, 1), L"&View");
  const HMENU view = GetSubMenu(bar, 1);
  ASSERT_EQ(GetMenuItemCount(view), 2);
  EXPECT_EQ(MenuText(view, 0), L"&All Players\tCtrl+P");
  EXPECT_EQ(MenuText(view, 1), L"&Fit to Game\tCtrl+F");

  const HWND memo = form->Control(kMemoMaxScore);
  const LONG memoStyle = GetWindowLongW(memo, GWL_STYLE);
  EXPECT_EQ(memoStyle & (ES_MULTILINE | ES_RIGHT | ES_WANTRETURN), ES_MULTILINE | ES_RIGHT | ES_WANTRETURN);
  EXPECT_EQ(TextOf(memo), L"30000");
  EXPECT_EQ(GetFocus(), memo);
  DWORD start = 0, end = 0;
  SendMessageW(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 5u);
  EXPECT_EQ(TextOf(form->Control(kLabel1)), L"MaxScore:");
  EXPECT_EQ(TextOf(form->Control(kLabelMax)), L"30000");
  EXPECT_EQ(TextOf(form->Control(kLabelZero)), L"0");
  EXPECT_EQ(TextOf(form->Control(kButtonClear)), L"Clear");
  ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, clBlack).Picture());
}

// The memo's edits reach the window through its panel: the axis follows;
// Enter starts a second line, which leaves the value as it was.
TEST_F(Win32WindowTest, TypingIntoTheMemoRelabelsTheAxis) {
  Type(L"1000");
  EXPECT_EQ(TextOf(form->Control(kLabelMax)), L"1000");
  ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(1000), 1000, clBlack).Picture());
  PressKey(VK_RETURN);
  Type(L"9");
  EXPECT_EQ(TextOf(form->Control(kMemoMaxScore)), L"1000\r\n9");
  EXPECT_EQ(TextOf(form->Control(kLabelMax)), L"1000");
  // Escape, which a multi-line edit takes for closing its dialog, closes nothing.
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(IsWindow(form->Control(kPanelTop)));
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

// The open button asks for a save and a colour and draws it over the chart,
// leaving the focus in the memo; Tab takes the focus to "Clear", whose
// leaving of the memo brings the reference curve back, and Enter presses it.
TEST_F(Win32WindowTest, OpenTabAndClearWorkThroughTheRealControls) {
  const std::vector<std::int32_t> scores = RisingScores(200, 1000, 120);
  dialogs.fileAnswers.push_back(Save(scores));
  dialogs.colorAnswers.push_back(kRed);
  ClickOpenButton();
  ASSERT_EQ(dialogs.fileQuestions.size(), 1u);
  EXPECT_EQ(dialogs.colorQuestions, std::vector<Color>{clBlack});
  EXPECT_EQ(GetFocus(), form->Control(kMemoMaxScore));
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(SeriesOf(scores), 30000, kRed)
                    .Picture());

  PressKey(VK_TAB);
  const HWND clear = form->Control(kButtonClear);
  EXPECT_EQ(GetFocus(), clear);
  ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, kRed).Picture());

  dialogs.fileAnswers.push_back(std::nullopt);  // the same save again
  dialogs.colorAnswers.push_back(std::nullopt);  // in red again
  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(MenuIdOf(Command::Open), 0), 0);
  RunMessages();
  EXPECT_EQ(dialogs.fileQuestions.size(), 2u);
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, kRed)
                    .PaintedOver(SeriesOf(scores), 30000, kRed)
                    .Picture());
  PressKey(VK_RETURN);
  ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, kRed).Picture());

  PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), form->Control(kMemoMaxScore));
}

// Moved to a screen of 120 dots per inch, the window keeps its size in units:
// 675 pixels, the controls where the form puts them at that scale, a font of
// 13 pixels, and the chart drawn at the screen's resolution.
TEST_F(Win32WindowTest, FollowsTheScreenToAnotherScale) {
  RECT suggested;
  GetWindowRect(form->Handle(), &suggested);
  suggested.right = suggested.left + 700;
  suggested.bottom = suggested.top + 700;
  SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
  RunMessages();
  const RECT client = ClientRect(form->Handle());
  EXPECT_EQ(client.right, 675);
  EXPECT_EQ(client.bottom, 675);
  EXPECT_EQ(form->ShownPicture().Width(), 675);
  EXPECT_EQ(form->ShownPicture().Height(), 675);
  const std::vector<Rect> places = PlaceControls(540, 540, ScreenScale(1.25));
  for (const ControlId id : {kPanelBottom, kPanelRight, kMemoMaxScore, kButtonClear, kButtonOpen}) {
    const HWND control = form->Control(id);
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(Describe({place.left, place.top, place.right - place.left, place.bottom - place.top}),
              Describe(PlaceOf(id, places)))
        << "control " << id;
  }
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form->Control(kMemoMaxScore), WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -13);
  // The zero line, at 497 units, lies on pixel 621.
  const Image& picture = form->ShownPicture();
  EXPECT_EQ(picture.PixelAt(300, 620), clWindow);
  EXPECT_EQ(picture.PixelAt(300, 621), clBlack);
  EXPECT_EQ(picture.PixelAt(300, 622), clWindow);
}

// Maximising gives a larger client area, drawn in full for its size;
// minimising and restoring repaint too, so a save drawn over the chart goes
// and its series alone is shown.
TEST_F(Win32WindowTest, EveryNewSizeRepaintsInFull) {
  const std::vector<std::int32_t> scores = RisingScores(300, 500, 90);
  dialogs.fileAnswers.push_back(Save(scores));
  dialogs.colorAnswers.push_back(kRed);
  ClickOpenButton();
  ShowWindow(form->Handle(), SW_MINIMIZE);
  RunMessages();
  ShowWindow(form->Handle(), SW_RESTORE);
  RunMessages();
  ExpectPicture(ExpectedPicture(540, 540).Repainted(SeriesOf(scores), 30000, kRed).Picture());

  ShowWindow(form->Handle(), SW_MAXIMIZE);
  RunMessages();
  const RECT client = ClientRect(form->Handle());
  ASSERT_GT(client.right, 540);
  ASSERT_GT(client.bottom, 540);
  ExpectPicture(ExpectedPicture(client.right, client.bottom).Repainted(SeriesOf(scores), 30000, kRed).Picture());
  RECT bottom;
  GetWindowRect(form->Control(kPanelBottom), &bottom);
  MapWindowPoints(HWND_DESKTOP, form->Handle(), reinterpret_cast<POINT*>(&bottom), 2);
  EXPECT_EQ(bottom.top, client.bottom - 41);
}

// The shell's drop: a DROPFILES header, then the names in UTF-16, each
// ended by a NUL, and one more NUL; the window finishes (frees) it.
HDROP DropOf(const std::vector<std::string>& files) {
  std::wstring names;
  for (const std::string& file : files) names += WideFromUtf8(file) + L'\0';
  names += L'\0';
  const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

TEST_F(Win32WindowTest, DroppedSavesAreDrawnEachInItsColour) {
  const std::vector<std::int32_t> first = RisingScores(100, 1000, 150);
  const std::vector<std::int32_t> second = RisingScores(60, 3000, 400);
  const std::string a = folder.File("a.SAV"), b = folder.File("b.SAV");
  WriteBytes(a, SaveImage(first));
  WriteBytes(b, SaveImage(second));
  SendMessageW(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({a, b})), 0);
  RunMessages();
  EXPECT_TRUE(dialogs.fileQuestions.empty());
  const std::vector<Color> colors = DropColors(clBlack, 2);
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(SeriesOf(first), 30000, colors[0])
                    .PaintedOver(SeriesOf(second), 30000, colors[1])
                    .Picture());
}

// The View menu's items switch the players' view, with its check mark, and
// fit the scale to the save, which the memo and the axis then show.
TEST_F(Win32WindowTest, TheViewMenuShowsEveryPlayerAndFits) {
  std::vector<TurnRecord> records;
  for (int turn = 0; turn < 40; ++turn) records.push_back({{1, 100 * turn}, {2, 4000}});
  dialogs.fileAnswers.push_back(folder.File("two.SAV"));
  WriteBytes(folder.File("two.SAV"), SaveImageOfRecords(records));
  dialogs.colorAnswers.push_back(kRed);
  ClickOpenButton();

  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(MenuIdOf(Command::AllPlayers), 0), 0);
  RunMessages();
  EXPECT_TRUE(GetMenuState(GetMenu(form->Handle()), MenuIdOf(Command::AllPlayers), MF_BYCOMMAND) & MF_CHECKED);
  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(MenuIdOf(Command::FitToGame), 0), 0);
  RunMessages();
  EXPECT_TRUE(GetMenuState(GetMenu(form->Handle()), MenuIdOf(Command::FitToGame), MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(TextOf(form->Control(kMemoMaxScore)), L"4000");
  // The score labels over the margin stand in for LabelMax.
  EXPECT_FALSE(IsWindowVisible(form->Control(kLabelMax)));
}

TEST_F(Win32WindowTest, ExitClosesTheWindow) {
  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(MenuIdOf(Command::Exit), 0), 0);
  RunMessages();
  EXPECT_EQ(form->Handle(), nullptr);
}

}  // namespace
