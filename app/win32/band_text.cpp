/*
 * Paints the bottom band's text area in one pass. The class has no background brush, so Paint
 * fills the client area itself before PaintMarginText draws over it. The font's handle is kept in
 * each window's extra bytes, not in a shared variable.
 */
#include "app/win32/band_text.h"

#include "app/win32/form_controls.h"
#include "app/win32/margin_text.h"

namespace {

// The window's extra bytes: the font.
constexpr int kFontSlot = 0;

// The band's background; the form's margin text falls on it.
void Paint(HWND band) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(band, &paint);
  RECT client;
  GetClientRect(band, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  PaintMarginText(band, dc);
  EndPaint(band, &paint);
}

LRESULT CALLBACK BandTextProc(HWND band, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(band);
      return 0;
    case WM_SETFONT:
      SetWindowLongPtrW(band, kFontSlot, static_cast<LONG_PTR>(wParam));
      // The low word is the sender's redraw flag.
      if (LOWORD(lParam)) InvalidateRect(band, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      // Null until a WM_SETFONT arrives, since Windows zeroes the extra bytes.
      return GetWindowLongPtrW(band, kFontSlot);
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // clicks go to the band below
  }
  return DefWindowProcW(band, message, wParam, lParam);
}

}  // namespace

void RegisterBandTextClass(HINSTANCE instance) {
  WNDCLASSEXW band{};
  band.cbSize = sizeof band;
  band.lpfnWndProc = BandTextProc;
  // Without this room, storing the font at kFontSlot would fail.
  band.cbWndExtra = sizeof(LONG_PTR);
  band.hInstance = instance;
  band.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  band.lpszClassName = kBandTextClass;
  RegisterClassExW(&band);
}
