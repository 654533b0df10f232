/*
 * Shows a small popup of text lines near the pointer without taking activation or mouse hits.
 * Showing it stores the lines, settles the fonts and padding, measures the whole, and moves the
 * window to a place worked out from the pointer and the monitor's work area. Painting happens
 * later from the stored lines, so measuring and painting have to advance by the same amounts or
 * text would be cut off.
 */
#include "app/win32/tip_window.h"

#include <algorithm>
#include <string>

#include "app/form_look.h"
#include "platform/utf16.h"

namespace {

constexpr wchar_t kTipClass[] = L"TallyscopeTip";

void RegisterTipClass(HINSTANCE instance, WNDPROC proc) {
  // The static's initialiser runs once per process, so further tips don't register the class
  // again.
  static const bool registered = [instance, proc] {
    WNDCLASSEXW tip{};
    tip.cbSize = sizeof tip;
    tip.style = CS_DROPSHADOW;
    tip.lpfnWndProc = proc;
    tip.hInstance = instance;
    tip.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    tip.hbrBackground = GetSysColorBrush(COLOR_INFOBK);
    tip.lpszClassName = kTipClass;
    return RegisterClassExW(&tip) != 0;
  }();
  (void)registered;
}

SIZE ExtentOf(HDC dc, HFONT font, const std::wstring& text) {
  const HGDIOBJ before = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, before);
  return extent;
}

// A line's square: as high as a line of text, less a quarter above and below.
int SquareOf(int lineHeight) { return lineHeight - lineHeight / 2; }

RECT WorkAreaAt(POINT point) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // The nearest monitor is taken, so a point that lies on no screen still gets a work area.
  GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

}  // namespace

TipWindow::TipWindow(HWND owner) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterTipClass(instance, Proc);
  handle_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kTipClass, L"", WS_POPUP | WS_BORDER,
                            0, 0, 0, 0, owner, nullptr, instance, this);
  // Set only once creation has returned, so messages sent during it find a null pointer; painting
  // checks for that.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TipWindow::~TipWindow() {
  if (handle_) DestroyWindow(handle_);
  // Only the bold font is owned here; font_ is the caller's and is left alone.
  if (bold_) DeleteObject(bold_);
}

void TipWindow::Show(const std::vector<TipLine>& lines, POINT pointer, HFONT font, const ScreenScale& scale) {
  lines_ = lines;
  // The bold variant is derived from the given font and rebuilt only when another font handle
  // comes in.
  if (font != font_) {
    font_ = font;
    LOGFONTW bold{};
    GetObjectW(font, sizeof bold, &bold);
    bold.lfWeight = FW_BOLD;
    if (bold_) DeleteObject(bold_);
    bold_ = CreateFontIndirectW(&bold);
  }
  padding_ = scale.PixelsIn(3);
  const HDC dc = GetDC(handle_);
  // Needs lines_, bold_ and padding_ already up to date, so it comes after them.
  const SIZE size = Measure(dc);
  ReleaseDC(handle_, dc);
  const RECT work = WorkAreaAt(pointer);
  // The work area goes in as left, top, width and height, where RECT holds right and bottom edges.
  const Rect place = TipPlace({pointer.x, pointer.y}, {size.cx, size.cy},
                              {work.left, work.top, work.right - work.left, work.bottom - work.top}, scale);
  SetWindowPos(handle_, HWND_TOPMOST, place.left, place.top, place.width, place.height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // New lines may take the same size and place as the old, which by itself would repaint nothing;
  // TRUE erases the old text first.
  InvalidateRect(handle_, nullptr, TRUE);
}

void TipWindow::Hide() { ShowWindow(handle_, SW_HIDE); }

SIZE TipWindow::Measure(HDC dc) const {
  int width = 0;
  int height = 0;
  for (const TipLine& line : lines_) {
    const SIZE extent = ExtentOf(dc, FontOf(line), WideFromUtf8(line.text));
    const int square = line.color ? SquareOf(extent.cy) + extent.cy / 3 : 0;
    width = std::max(width, static_cast<int>(extent.cx) + square);
    height += extent.cy;
  }
  // The size is that of the whole window, so the frame counts on both sides: text 100 wide with
  // padding 3 and a border of 1 gives 108.
  const int border = 2 * GetSystemMetrics(SM_CXBORDER);
  return {width + 2 * padding_ + border, height + 2 * padding_ + border};
}

void TipWindow::Paint(HDC dc) const {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  int top = padding_;
  for (const TipLine& line : lines_) {
    const std::wstring text = WideFromUtf8(line.text);
    const SIZE extent = ExtentOf(dc, FontOf(line), text);
    int left = padding_;
    if (line.color) {
      const int square = SquareOf(extent.cy);
      // Centred in the line's height: a square of 8 in a line of 16 starts 4 below its top.
      const RECT box{left, top + (extent.cy - square) / 2, left + square, top + (extent.cy - square) / 2 + square};
      const HBRUSH brush = CreateSolidBrush(RGB(line.color->red, line.color->green, line.color->blue));
      FillRect(dc, &box, brush);
      DeleteObject(brush);
      left += square + extent.cy / 3;
    }
    const HGDIOBJ before = SelectObject(dc, FontOf(line));
    TextOutW(dc, left, top, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc, before);
    top += extent.cy;
  }
}

LRESULT CALLBACK TipWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* tip = reinterpret_cast<const TipWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      if (tip) tip->Paint(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_MOUSEACTIVATE:
      // A click must not activate the tip, which would take activation from the window in use.
      return MA_NOACTIVATE;
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // the pointer's moves go to the window below
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
