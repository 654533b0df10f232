#include "app/win32/form_main.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/open_glyph.h"
#include "app/win32/band_text.h"
#include "app/win32/margin_text.h"
#include "app/win32/speed_button.h"
#include "platform/drop/win32_dropped_files.h"
#include "platform/exception.h"
#include "app/form_look.h"
#include "platform/utf16.h"

TFormMain* FormMain = nullptr;

namespace {

constexpr wchar_t kFormClass[] = L"TFormMain";
// A sizing border with the system menu and the minimise and maximise
// buttons, so that a chart and its legend can have all the room the screen
// has; the panels clip the picture below them.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Runs the oldest task that Post queued.
constexpr UINT kRunPostedTask = WM_APP + 1;
// Tells the window manager the size that the window kept.
constexpr UINT kShowKeptSize = WM_APP + 2;

// The screen's dots per inch where the window lies: its monitor's on
// Windows 10 and later, the system's before, where GetDpiForWindow is missing.
int DpiOf(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow) return static_cast<int>(getDpiForWindow(window));
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// The window's size for a client area of that size, with its title bar,
// its menu bar and its border at the screen's dots per inch: through
// AdjustWindowRectExForDpi on Windows 10 and later, before that through
// AdjustWindowRectEx at the system's.
SIZE WindowSizeFor(int clientWidth, int clientHeight, DWORD style, int dpi) {
  using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = reinterpret_cast<AdjustForDpiFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  RECT window{0, 0, clientWidth, clientHeight};
  if (adjustForDpi) {
    adjustForDpi(&window, style, TRUE, 0, static_cast<UINT>(dpi));
  } else {
    AdjustWindowRectEx(&window, style, TRUE, 0);
  }
  return {window.right - window.left, window.bottom - window.top};
}

// The work area of the screen where the window lies: the screen but the taskbar.
RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

// A panel hands its controls' notifications on to the form.
LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      return SendMessageW(GetAncestor(panel, GA_ROOT), message, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(panel, &paint);
      PaintMarginText(panel, dc);
      EndPaint(panel, &paint);
      return 0;
    }
  }
  return DefWindowProcW(panel, message, wParam, lParam);
}

WNDPROC editProc = nullptr;  // the edit control's own window procedure

bool IsTabKey(LPARAM message) {
  const MSG* key = reinterpret_cast<const MSG*>(message);
  return key && (key->message == WM_KEYDOWN || key->message == WM_CHAR) && key->wParam == VK_TAB;
}

// The memo wants every key but Tab, which moves the focus on. It is asked as
// outside a dialog: a multi-line edit in a dialog closes its parent on Escape.
LRESULT CALLBACK MemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_GETDLGCODE) return CallWindowProcW(editProc, memo, message, wParam, lParam);
  const LRESULT code = CallWindowProcW(editProc, memo, message, wParam, 0);
  return IsTabKey(lParam) ? code & ~(DLGC_WANTTAB | DLGC_WANTALLKEYS) : code;
}

void SubclassMemo(HWND memo) {
  editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(memo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MemoProc)));
}

// A window's text: a control's caption, or an edit box's contents.
std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The window's menu bar from its table, with the captions' access keys; an
// item's shortcut follows its caption after a tab, as Windows menus show keys.
HMENU BuildMenu() {
  const HMENU bar = CreateMenu();
  for (const Menu& menu : MainMenu()) {
    const HMENU popup = CreatePopupMenu();
    for (const MenuItem& item : menu.items) {
      if (item.separatorBefore) AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
      std::string caption = item.caption;
      if (item.shortcut) caption += "\t" + item.shortcut->Text();
      AppendMenuW(popup, MF_STRING, MenuIdOf(item.command), WideFromUtf8(caption).c_str());
    }
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), WideFromUtf8(menu.caption).c_str());
  }
  return bar;
}

// The keys of the menu's items that have one.
HACCEL BuildAccelerators() {
  std::vector<ACCEL> keys;
  for (const Menu& menu : MainMenu()) {
    for (const MenuItem& item : menu.items) {
      if (!item.shortcut) continue;
      const BYTE modifiers = FCONTROL | FVIRTKEY | (item.shortcut->shift ? FSHIFT : 0);
      keys.push_back({modifiers, static_cast<WORD>(item.shortcut->key), static_cast<WORD>(MenuIdOf(item.command))});
    }
  }
  keys.push_back({FVIRTKEY, VK_ESCAPE, kEscapeId});
  return CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

}  // namespace

// --- The window ----------------------------------------------------------

TFormMain::TFormMain(Dialogs& dialogs, RegistryStore& registry, SettingsStore& settings)
    : window_(*this, {dialogs, registry, notifier_, timer_, tasks_, clipboard_, settings}), dialogs_(dialogs) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterWindowClasses(instance);
  CreateWindowExW(0, kFormClass, WideFromUtf8(kWindowTitle).c_str(), kFormStyle, kFormPosition.x, kFormPosition.y,
                  kDesignClientSize, kDesignClientSize, nullptr, BuildMenu(), instance, this);
  if (!handle_) throw Exception("Cannot create the main window");
  accelerators_ = BuildAccelerators();
  DragAcceptFiles(handle_, TRUE);
  dpi_ = DpiOf(handle_);
  UseFont();
  BuildControls();
  tip_ = std::make_unique<TipWindow>(handle_);
  const ScreenScale scale(PixelRatio());
  SetClientSize(scale.PixelsIn(kDesignClientSize), scale.PixelsIn(kDesignClientSize));
  KeepOnWorkArea();
  FitToClientArea();
}

TFormMain::~TFormMain() {
  if (handle_) DestroyWindow(handle_);
  if (font_) DeleteObject(font_);
  for (const auto& [label, font] : captionFonts_) DeleteObject(font);
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

void TFormMain::RegisterWindowClasses(HINSTANCE instance) {
  static const bool registered = [instance] {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.style = CS_DBLCLKS;  // a double-click shows the whole game again
    form.lpfnWndProc = WindowProc;
    form.hInstance = instance;
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));  // the program's icon
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.lpszClassName = kFormClass;  // no background: the picture covers the client area
    RegisterClassExW(&form);
    WNDCLASSEXW panel{};
    panel.cbSize = sizeof panel;
    panel.lpfnWndProc = PanelProc;
    panel.hInstance = instance;
    panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panel.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    panel.lpszClassName = kPanelClass;
    RegisterClassExW(&panel);
    RegisterSpeedButtonClass(instance);
    RegisterBandTextClass(instance);
    return true;
  }();
  (void)registered;
}

// From here on a new size is the form's resize event, also when FormCreate fails.
void TFormMain::FormCreate(TFormMain*) {
  created_ = true;
  window_.FormCreate();
}

void TFormMain::Show(int showCommand) { ShowWindow(handle_, showCommand); }

// The messages run until the save given at start is drawn, as the message
// loop would run them.
void TFormMain::StartFromCommandLine(const CommandLine& line) {
  window_.StartFromCommandLine(line);
  const ULONGLONG started = GetTickCount64();
  while (!window_.StartDrawn() && GetTickCount64() - started < ChartWindow::kLongestStartMilliseconds) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

HWND TFormMain::Control(ControlId id) const {
  const auto controls = FormControls();
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls[i].id == id) return controls_[i];
  }
  return nullptr;
}

// Every control from the form's table, each in its parent and with the form's font.
void TFormMain::BuildControls() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const ControlSpec& entry : FormControls()) {
    const HWND parent = entry.parent == kForm ? handle_ : Control(entry.parent);
    const HWND control = CreateWindowExW(ExStyleOf(entry), WindowClassOf(entry), WideFromUtf8(entry.caption).c_str(),
                                         WS_CHILD | WS_VISIBLE | StyleOf(entry), 0, 0, 0, 0, parent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), instance, nullptr);
    if (!control) throw Exception("Cannot create the main window's controls");
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    controls_.push_back(control);
  }
  SubclassMemo(Control(kMemoMaxScore));
  SendMessageW(Control(kMemoMaxScore), EM_SETLIMITTEXT, 0, 0);  // no limit
  SetSpeedButtonGlyph(Control(kButtonOpen), OpenGlyphOnOlive(), PixelRatio());
}

// The form's font, as many pixels high as the screen's dots per inch ask.
void TFormMain::UseFont() {
  const HFONT previous = font_;
  font_ = MakeFont(FontHeight());
  for (const HWND control : controls_) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  if (previous) DeleteObject(previous);
}

int TFormMain::FontHeight() const { return FormFontPixels(dpi_); }

// The form's font, its first family ("MS Sans Serif"), with characters of
// that height in pixels; where it must scale to any height, the next one,
// its outline version ("Microsoft Sans Serif"), since the first is a bitmap
// font of a few sizes.
HFONT TFormMain::MakeFont(int height, bool outline) {
  const std::wstring family = WideFromUtf8(kFormFontFamilies[outline ? 1 : 0]);
  return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     outline ? OUT_OUTLINE_PRECIS : OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | (outline ? FF_SWISS : FF_DONTCARE), family.c_str());
}

// Sizes the window so that its client area has the given size in pixels.
void TFormMain::SetClientSize(int width, int height) {
  RECT window;
  RECT client;
  GetWindowRect(handle_, &window);
  GetClientRect(handle_, &client);
  SetWindowPos(handle_, nullptr, 0, 0, window.right - window.left - client.right + width,
               window.bottom - window.top - client.bottom + height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The smallest window whose client area is the form's design size, or the
// work area where that is smaller: the window never hides any of the chart's
// margins, and never needs more than the screen has.
void TFormMain::LimitTrackSize(MINMAXINFO& limits) const {
  const ScreenScale scale(PixelRatio());
  const SIZE design = WindowSizeFor(scale.PixelsIn(kDesignClientSize), scale.PixelsIn(kDesignClientSize),
                                    static_cast<DWORD>(GetWindowLongW(handle_, GWL_STYLE)), dpi_);
  const RECT work = WorkAreaOf(handle_);
  const ClientSize smallest = SmallestClientSize({static_cast<int>(design.cx), static_cast<int>(design.cy)},
                                                 {work.right - work.left, work.bottom - work.top});
  limits.ptMinTrackSize.x = smallest.width;
  limits.ptMinTrackSize.y = smallest.height;
}

// Windows keeps a new size within the limits of LimitTrackSize. A window
// manager that sized the window below them (as Wine's X11 windows let it)
// is told the size kept, so that the screen shows the whole window.
LRESULT TFormMain::KeepTrackSize(WINDOWPOS& position) {
  const SIZE wanted{position.cx, position.cy};
  const LRESULT result = DefWindowProcW(handle_, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
  if (!(position.flags & SWP_NOSIZE) && (position.cx > wanted.cx || position.cy > wanted.cy)) {
    PostMessageW(handle_, kShowKeptSize, 0, 0);
  }
  return result;
}

// A window larger than the work area, as the design's client area is on a
// small screen at a large scale, shrinks to it and moves onto it.
void TFormMain::KeepOnWorkArea() {
  const auto rectOf = [](const RECT& r) { return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}; };
  RECT window;
  GetWindowRect(handle_, &window);
  const Rect placed = rectOf(window);
  const Rect kept = KeptOnWorkArea(placed, rectOf(WorkAreaOf(handle_)));
  if (kept == placed) return;
  SetWindowPos(handle_, nullptr, kept.left, kept.top, kept.width, kept.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Takes the client area's new size: the picture, the controls' places, then
// the form's resize event.
void TFormMain::FitToClientArea() {
  RECT client;
  GetClientRect(handle_, &client);
  const ScreenScale scale(PixelRatio());
  clientWidth_ = scale.UnitsIn(client.right);
  clientHeight_ = scale.UnitsIn(client.bottom);
  picture_.Fit(scale.PixelsIn(clientWidth_), scale.PixelsIn(clientHeight_));
  if (!IsIconic(handle_)) PlaceControlsAt(scale);
  if (created_) window_.OnResized();
}

void TFormMain::PlaceControlsAt(const ScreenScale& scale) {
  std::vector<Rect> places = PlaceControls(clientWidth_, clientHeight_, scale, margins_);
  // "MaxScore:" as wide as its caption in the form's font, whichever font
  // the system gives for it, as an auto-sized label is.
  const SIZE caption = CaptionExtent(Control(kLabel1), font_);
  WidenToCaption(places, kLabel1, caption.cx, caption.cy, scale);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    MoveWindow(controls_[i], places[i].left, places[i].top, places[i].width, places[i].height, TRUE);
  }
  FitCaptionFont(kLabelMax);
  FitCaptionFont(kLabelZero);
  ShowMarginTextNow();
}

void TFormMain::ShowMarginTextNow() {
  marginText_.font = font_;
  marginText_.pixelRatio = PixelRatio();
  SetMarginTextShown(handle_, &marginText_);
}

// A coordinate of the client area in pixels (a signed word), in units.
int TFormMain::UnitsOf(WORD pixels) const { return ScreenScale(PixelRatio()).UnitsIn(static_cast<short>(pixels)); }

// Over the client area the pointer's moves go to the window, and its
// leaving once asked for.
void TFormMain::OnMouseMove(LPARAM where) {
  if (!trackingLeave_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle_, 0};
    trackingLeave_ = TrackMouseEvent(&track);
  }
  const ScreenScale scale(PixelRatio());
  window_.OnPointerMoved(scale.UnitsIn(static_cast<short>(LOWORD(where))), scale.UnitsIn(static_cast<short>(HIWORD(where))));
}

// The size of the text in the font, measured on the window's device context.
SIZE TFormMain::TextExtent(HWND window, HFONT font, const std::wstring& text) {
  const HDC dc = GetDC(window);
  const HGDIOBJ fontBefore = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, fontBefore);
  ReleaseDC(window, dc);
  return extent;
}

// The size of a control's caption in the font.
SIZE TFormMain::CaptionExtent(HWND control, HFONT font) { return TextExtent(control, font, WindowText(control)); }

// An axis label keeps the form's font while its caption fits its margin; a
// longer number is drawn in a font just small enough to fit, a pixel smaller
// at each step, so that it shows whole.
void TFormMain::FitCaptionFont(ControlId id) {
  const HWND label = Control(id);
  RECT place;
  GetClientRect(label, &place);
  const int largest = FontHeight();
  const int height = CaptionFontPixels(largest, place.right, [&](int candidate) {
    const HFONT font = candidate == largest ? font_ : MakeFont(candidate, true);
    const LONG width = CaptionExtent(label, font).cx;
    if (font != font_) DeleteObject(font);
    return width;
  });
  const HFONT font = height == largest ? font_ : MakeFont(height, true);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  const auto before = captionFonts_.find(id);
  if (before != captionFonts_.end()) DeleteObject(before->second);
  if (font == font_) {
    captionFonts_.erase(id);
  } else {
    captionFonts_[id] = font;
  }
}

// On a screen of another scale: the font and the glyph for it, and the
// client area as many units as before, in the place Windows suggests.
void TFormMain::FollowDpi(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  UseFont();
  SetSpeedButtonGlyph(Control(kButtonOpen), OpenGlyphOnOlive(), PixelRatio());
  const ScreenScale scale(PixelRatio());
  followingDpi_ = true;
  SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (!IsZoomed(handle_)) {
    SetClientSize(scale.PixelsIn(clientWidth_), scale.PixelsIn(clientHeight_));
    KeepOnWorkArea();
  }
  followingDpi_ = false;
  FitToClientArea();
}

// --- Events ---------------------------------------------------------------

LRESULT CALLBACK TFormMain::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TFormMain*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TFormMain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form || message == WM_NCDESTROY) {
    if (form) form->handle_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // An exception that escapes an event is shown, and the program goes on.
  try {
    return form->Answer(message, wParam, lParam);
  } catch (const std::exception& error) {
    ShowExceptionBox(form->dialogs_, kApplicationTitle, error);
    return 0;
  }
}

LRESULT TFormMain::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_ACTIVATE:
      OnActivate(wParam);
      return 0;
    case WM_SHOWWINDOW:
      if (wParam) window_.OnShown();
      break;
    case WM_SIZE:
      if (!controls_.empty() && !followingDpi_) FitToClientArea();
      return 0;
    case WM_GETMINMAXINFO:
      LimitTrackSize(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_WINDOWPOSCHANGING:
      return KeepTrackSize(*reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_DPICHANGED:
      FollowDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers the client area
    case WM_MOUSEMOVE:
      OnMouseMove(lParam);
      return 0;
    case WM_LBUTTONDOWN:
      SetCapture(handle_);
      window_.OnPointerPressed(UnitsOf(LOWORD(lParam)), UnitsOf(HIWORD(lParam)));
      return 0;
    case WM_LBUTTONUP:
      ReleaseCapture();
      window_.OnPointerReleased(UnitsOf(LOWORD(lParam)), UnitsOf(HIWORD(lParam)));
      return 0;
    case WM_LBUTTONDBLCLK:
      window_.OnDoubleClicked();
      return 0;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      window_.OnPointerLeft();
      return 0;
    case WM_PAINT:
      PaintClientArea();
      return 0;
    case DM_GETDEFID:  // Enter presses "Clear" while it has the focus, as Space does
      return GetFocus() == Control(kButtonClear) ? MAKELONG(kButtonClear, DC_HASDEFID) : 0;
    case kRunPostedTask:
      RunPostedTask();
      return 0;
    case kShowKeptSize:
      SetWindowPos(handle_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(handle_, message, wParam, lParam);
}

void TFormMain::OnCommand(int id, int code) {
  switch (id) {
    case kMemoMaxScore:
      OnMemoNotification(code);
      return;
    case kButtonClear:
      OnClearNotification(code);
      return;
    case kButtonOpen:
      window_.OnOpenClicked();
      return;
    case kEscapeId:
      window_.OnEscapePressed();
      return;
  }
  for (const Menu& menu : MainMenu()) {
    for (const MenuItem& item : menu.items) {
      if (id == MenuIdOf(item.command)) window_.OnMenuCommand(item.command);
    }
  }
}

void TFormMain::OnDropFiles(HDROP drop) {
  const std::vector<std::string> files = DroppedFiles(drop);
  DragFinish(drop);
  window_.OnFilesDropped(files);
}

void TFormMain::OnMemoNotification(int code) {
  if (code == EN_CHANGE && !settingMemo_) window_.OnMemoChanged();
  if (code == EN_SETFOCUS) window_.OnFocusMoved(FocusTarget::Memo);
}

void TFormMain::OnClearNotification(int code) {
  if (code == BN_CLICKED) window_.OnClearClicked();
  if (code == BN_SETFOCUS) window_.OnFocusMoved(FocusTarget::Clear);
}

// The focus goes back to the control that had it when the window was left,
// and at first to the memo, the first control in the tab order.
void TFormMain::OnActivate(WPARAM state) {
  if (LOWORD(state) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    if (focus && IsChild(handle_, focus)) focusWhenInactive_ = focus;
    return;
  }
  if (HIWORD(state)) return;  // minimised
  SetFocus(focusWhenInactive_ ? focusWhenInactive_ : Control(kMemoMaxScore));
}

void TFormMain::RunPostedTask() {
  if (posted_.empty()) return;
  const std::function<void()> task = std::move(posted_.front());
  posted_.pop_front();
  task();
}

void TFormMain::PaintClientArea() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(handle_, &paint);
  picture_.PaintOn(dc, paint.rcPaint);
  EndPaint(handle_, &paint);
}

// --- FormView -------------------------------------------------------------

std::string TFormMain::MemoText() const { return Utf8FromWide(WindowText(Control(kMemoMaxScore))); }

void TFormMain::SetMemoText(const std::string& text) {
  settingMemo_ = true;
  SetWindowTextW(Control(kMemoMaxScore), WideFromUtf8(text).c_str());
  settingMemo_ = false;
}

void TFormMain::SelectAllOfMemo() { SendMessageW(Control(kMemoMaxScore), EM_SETSEL, 0, -1); }

void TFormMain::SetMaxLabel(const std::string& caption) {
  SetWindowTextW(Control(kLabelMax), WideFromUtf8(caption).c_str());
  FitCaptionFont(kLabelMax);
}

void TFormMain::SetChecked(Command command, bool checked) {
  CheckMenuItem(GetMenu(handle_), MenuIdOf(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void TFormMain::SetEnabled(Command command, bool enabled) {
  EnableMenuItem(GetMenu(handle_), MenuIdOf(command), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void TFormMain::SetMargins(const FormMargins& margins) {
  margins_ = margins;
  if (!IsIconic(handle_)) PlaceControlsAt(ScreenScale(PixelRatio()));
}

void TFormMain::ShowMarginText(const MarginPicture& picture) {
  marginText_.picture = picture;
  ShowWindow(Control(kLabelMax), picture.scaleCaptionsShown ? SW_SHOW : SW_HIDE);
  ShowWindow(Control(kLabelZero), picture.scaleCaptionsShown ? SW_SHOW : SW_HIDE);
  ShowMarginTextNow();
}

// In units, rounded up: the text never takes more room than it is given.
int TFormMain::TextWidth(const std::string& text) const {
  return static_cast<int>(TextExtent(handle_, font_, WideFromUtf8(text)).cx / PixelRatio() + 0.999);
}

// A line of the form's font, in units, rounded to the nearest.
int TFormMain::TextHeight() const {
  const HDC dc = GetDC(handle_);
  const HGDIOBJ fontBefore = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, fontBefore);
  ReleaseDC(handle_, dc);
  return static_cast<int>(metrics.tmHeight / PixelRatio() + 0.5);
}

// In the tip window of the form's own, where the form places a tip.
void TFormMain::ShowTip(const std::vector<TipLine>& lines, Point pointer) {
  const ScreenScale scale(PixelRatio());
  POINT at{scale.PixelOf(pointer.x), scale.PixelOf(pointer.y)};
  ClientToScreen(handle_, &at);
  tip_->Show(lines, at, font_, scale);
}

void TFormMain::HideTip() { tip_->Hide(); }

Color TFormMain::BandColor() const {
  const COLORREF band = GetSysColor(COLOR_BTNFACE);
  return {GetRValue(band), GetGValue(band), GetBValue(band)};
}

void TFormMain::Update() { InvalidateRect(handle_, nullptr, FALSE); }

void TFormMain::Post(std::function<void()> task) {
  posted_.push_back(std::move(task));
  PostMessageW(handle_, kRunPostedTask, 0, 0);
}

void TFormMain::Close() { PostMessageW(handle_, WM_CLOSE, 0, 0); }
