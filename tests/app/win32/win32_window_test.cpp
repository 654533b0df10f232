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
    RunWaitingMessages();
    // Loads end on their worker thread: wait for them, then run what they sent.
    for (int waited = 0; form && form->Chart().Loading() && waited < 2000; ++waited) {
      Sleep(5);
      RunWaitingMessages();
    }
  }

  void RunWaitingMessages() {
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

  // The control's place in its parent's client area.
  Rect PlaceOfControl(ControlId id) const {
    const HWND control = form->Control(id);
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
  }

  // Where the form puts the controls for a client area of that size in
  // units: "MaxScore:" is as wide as the window made it for its caption.
  std::vector<Rect> FormPlaces(int width, int height, const ScreenScale& scale) const {
    std::vector<Rect> places = PlaceControls(width, height, scale);
    WidenToCaption(places, kLabel1, PlaceOfControl(kLabel1).width, PlaceOfControl(kLabel1).height, scale);
    return places;
  }

  void ExpectControlsWhereTheFormPutsThem(const std::vector<Rect>& places) {
    for (const ControlSpec& control : FormControls()) {
      EXPECT_EQ(Describe(PlaceOfControl(control.id)), Describe(PlaceOf(control.id, places))) << "control " << control.id;
    }
  }

  void MoveToScale(int dpi) {
    RECT suggested;
    GetWindowRect(form->Handle(), &suggested);
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    RunMessages();
  }
};

SIZE WindowSize(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  return {place.right - place.left, place.bottom - place.top};
}

void Resize(HWND window, int width, int height) {
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The width of a control's caption in its own font, and the height of the
// font above its baseline, where digits, letters without descenders and a
// colon lie.
SIZE CaptionExtent(HWND control) {
  const std::wstring caption = TextOf(control);
  const HDC dc = GetDC(control);
  const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(control, dc);
  return {extent.cx, metrics.tmAscent};
}

TEST_F(Win32WindowTest, StartsAsTheFormDescribesIt) {
  const HWND window = form->Handle();
  EXPECT_EQ(TextOf(window), L"Tallyscope v.02");
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  for (const LONG wanted : {WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_THICKFRAME, WS_CLIPCHILDREN}) {
    EXPECT_EQ(style & wanted, wanted) << std::hex << wanted;
  }
  EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0);
  const RECT client = ClientRect(window);
  EXPECT_EQ(client.right, 540);
  EXPECT_EQ(client.bottom, 540);

  // The form's File menu, with the program's further items before its
  // separator, then the View menu; every caption marks its access key.
  const HMENU bar = GetMenu(window);
  EXPECT_EQ(MenuText(bar, 0), L"&File");
  const HMENU file = GetSubMenu(bar, 0);
  ASSERT_EQ(GetMenuItemCount(file), 6);
  EXPECT_EQ(MenuText(file, 0), L"&Open Civ III Save\tCtrl+O");
  EXPECT_EQ(MenuText(file, 1), L"&Follow Saves Folder");
  EXPECT_EQ(MenuText(file, 2), L"&Save Chart As...\tCtrl+S");
  EXPECT_EQ(MenuText(file, 3), L"&Copy Chart\tCtrl+Shift+C");
  EXPECT_TRUE(GetMenuState(file, 4, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(MenuText(file, 5), L"E&xit");
  EXPECT_EQ(MenuText(bar, 1), L"&View");
  const HMENU view = GetSubMenu(bar, 1);
  ASSERT_EQ(GetMenuItemCount(view), 11);  // two separators among them
  EXPECT_EQ(MenuText(view, 0), L"Sc&ore");
  EXPECT_EQ(MenuText(view, 8), L"&All Players\tCtrl+P");
  EXPECT_EQ(MenuText(view, 9), L"&Fit to Game\tCtrl+F");
  EXPECT_EQ(MenuText(view, 10), L"&Whole Game");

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
// 600 x 560 units take 750 x 700 pixels, the controls lie where the form
// puts them at that scale, the font is 13 pixels high, and the chart is
// drawn at the screen's resolution.
TEST_F(Win32WindowTest, FollowsTheScreenToAnotherScale) {
  const SIZE frame{WindowSize(form->Handle()).cx - 540, WindowSize(form->Handle()).cy - 540};
  Resize(form->Handle(), 600 + frame.cx, 560 + frame.cy);
  RunMessages();
  RECT suggested;
  GetWindowRect(form->Handle(), &suggested);
  suggested.right = suggested.left + 780;
  suggested.bottom = suggested.top + 760;
  SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
  RunMessages();
  const RECT client = ClientRect(form->Handle());
  EXPECT_EQ(client.right, 750);
  EXPECT_EQ(client.bottom, 700);
  EXPECT_EQ(form->ShownPicture().Width(), 750);
  EXPECT_EQ(form->ShownPicture().Height(), 700);
  ExpectControlsWhereTheFormPutsThem(FormPlaces(600, 560, ScreenScale(1.25)));
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form->Control(kMemoMaxScore), WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -13);
  // The zero line, at 517 units, lies on pixel 646.
  const Image& picture = form->ShownPicture();
  EXPECT_EQ(picture.PixelAt(300, 645), clWindow);
  EXPECT_EQ(picture.PixelAt(300, 646), clBlack);
  EXPECT_EQ(picture.PixelAt(300, 647), clWindow);
}

// The sizing border takes the window to any size down to that of the
// design's client area, and no smaller: the controls follow, and the chart
// is drawn in full for the new size. At a scale where the design's client
// area does not fit on the screen, the window fits the work area and can
// be made no smaller than it.
TEST_F(Win32WindowTest, ResizesDownToTheDesignSizeAndNoSmaller) {
  const SIZE design = WindowSize(form->Handle());
  Resize(form->Handle(), design.cx + 260, design.cy + 60);
  RunMessages();
  RECT client = ClientRect(form->Handle());
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  ExpectControlsWhereTheFormPutsThem(FormPlaces(800, 600, ScreenScale(1)));
  ExpectPicture(ExpectedPicture(800, 600).Repainted(ReferenceCurve(30000), 30000, clBlack).Picture());

  Resize(form->Handle(), 300, 300);
  RunMessages();
  client = ClientRect(form->Handle());
  EXPECT_EQ(client.right, 540);
  EXPECT_EQ(client.bottom, 540);
  ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, clBlack).Picture());

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(form->Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
  const SIZE work{monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top};
  ASSERT_LT(work.cx, 1620);
  ASSERT_LT(work.cy, 1620);
  MoveToScale(288);  // 540 units are 1620 pixels
  EXPECT_LE(WindowSize(form->Handle()).cx, work.cx);
  EXPECT_LE(WindowSize(form->Handle()).cy, work.cy);
  Resize(form->Handle(), 300, 300);
  RunMessages();
  EXPECT_EQ(WindowSize(form->Handle()).cx, work.cx);
  EXPECT_EQ(WindowSize(form->Handle()).cy, work.cy);
}

// Expects every caption whole in the window as it is: "MaxScore:" as wide
// as its caption with the memo beyond it, and the axis labels within their
// margins, in the form's font while it fits and a smaller one where a long
// number needs it.
void ExpectCaptionsWhole(const TFormMain& form, const std::string& what) {
  const auto fontOf = [&form](ControlId id) { return SendMessageW(form.Control(id), WM_GETFONT, 0, 0); };
  const auto placeOf = [&form](ControlId id) {
    RECT place;
    GetWindowRect(form.Control(id), &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(form.Control(id)), reinterpret_cast<POINT*>(&place), 2);
    return Rect{place.left, place.top, place.right - place.left, place.bottom - place.top};
  };
  for (const ControlId id : {kLabel1, kLabelMax, kLabelZero}) {
    const HWND label = form.Control(id);
    const Rect place = placeOf(id);
    const SIZE caption = CaptionExtent(label);
    const RECT parent = ClientRect(GetParent(label));
    const std::string which = what + ": " + Utf8FromWide(TextOf(label));
    EXPECT_LE(caption.cx, place.width) << which;
    EXPECT_LE(caption.cy, place.height) << which;
    EXPECT_TRUE(place.left >= 0 && place.left + place.width <= parent.right && place.top >= 0 &&
                place.top + place.height <= parent.bottom)
        << which << " at " << Describe(place);
  }
  EXPECT_EQ(fontOf(kLabelZero), fontOf(kMemoMaxScore)) << what;
  EXPECT_EQ(fontOf(kLabelMax) == fontOf(kMemoMaxScore), TextOf(form.Control(kLabelMax)) == L"30000") << what;
  const Rect label = placeOf(kLabel1);
  const Rect memo = placeOf(kMemoMaxScore);
  const Rect clear = placeOf(kButtonClear);
  EXPECT_LT(label.left + label.width, memo.left) << what;
  EXPECT_LT(memo.left + memo.width, clear.left) << what;
}

// Every caption shows whole, at 96 and at 144 dots per inch, whichever font
// the system gives for "MS Sans Serif": another where it has none (as a new
// Wine prefix has none), and the bitmap font of a few sizes that Windows
// has, which Wine's fonts give here where they are installed.
TEST_F(Win32WindowTest, EveryCaptionShowsWhole) {
  const std::wstring bitmapFont = L"Z:\\usr\\share\\wine\\fonts\\sserife.fon";
  for (const bool withBitmapFont : {false, true}) {
    if (withBitmapFont && !AddFontResourceExW(bitmapFont.c_str(), FR_PRIVATE, nullptr)) continue;
    for (const int dpi : {96, 144}) {
      MoveToScale(dpi);  // the form's font made anew
      for (const std::wstring number : {L"30000", L"-2000000000"}) {
        SetFocus(form->Control(kMemoMaxScore));
        SendMessageW(form->Control(kMemoMaxScore), EM_SETSEL, 0, -1);
        Type(number);
        ASSERT_EQ(TextOf(form->Control(kLabelMax)), number);
        ExpectCaptionsWhole(*form, std::to_string(dpi) + " dpi" + (withBitmapFont ? ", bitmap font" : ""));
      }
    }
    if (withBitmapFont) RemoveFontResourceExW(bitmapFont.c_str(), FR_PRIVATE, nullptr);
  }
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
  // Over the reference curve in black: the palette's first two colours.
  const Color colors[] = {{0x33, 0x22, 0x88}, {0xCC, 0x66, 0x77}};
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
  EXPECT_EQ(TextOf(form->Control(kMemoMaxScore)), L"4500");  // a step above 4000
  // The score labels over the margin stand in for LabelMax.
  EXPECT_FALSE(IsWindowVisible(form->Control(kLabelMax)));
}

TEST_F(Win32WindowTest, ExitClosesTheWindow) {
  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(MenuIdOf(Command::Exit), 0), 0);
  RunMessages();
  EXPECT_EQ(form->Handle(), nullptr);
}

}  // namespace
