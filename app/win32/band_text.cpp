#include "app/win32/band_text.h"

#include <string>

#include "app/win32/form_controls.h"
#include "platform/utf16.h"

namespace {

// The window's extra bytes: the content shown, and the font.
constexpr int kContentSlot = 0;
constexpr int kFontSlot = sizeof(LONG_PTR);

const BandContent* ContentOf(HWND band) {
  return reinterpret_cast<const BandContent*>(GetWindowLongPtrW(band, kContentSlot));
}

// Draws the text from x at the line's top; returns its width.
int DrawLine(HDC dc, const std::string& text, int x, int top, int lineHeight) {
  const std::wstring wide = WideFromUtf8(text);
  SIZE extent{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
  RECT place{x, top, x + extent.cx, top + lineHeight};
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &place, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  return extent.cx;
}

void Paint(HWND band) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(band, &paint);
  RECT client;
  GetClientRect(band, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const BandContent* content = ContentOf(band);
  if (content) {
    const HGDIOBJ fontBefore = SelectObject(dc, reinterpret_cast<HFONT>(GetWindowLongPtrW(band, kFontSlot)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight;
    const int gap = metrics.tmAveCharWidth;
    int top = 2;
    if (!content->note.empty()) {
      RECT place{0, top, client.right, top + lineHeight};
      const std::wstring note = WideFromUtf8(content->note);
      DrawTextW(dc, note.c_str(), static_cast<int>(note.size()), &place,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
      top += lineHeight + 2;
    }
    int x = 0;
    for (const LegendEntry& entry : content->legend) {
      const HBRUSH swatch = CreateSolidBrush(RGB(entry.color.red, entry.color.green, entry.color.blue));
      const RECT bar{x, top + lineHeight / 2 - 1, x + 3 * gap, top + lineHeight / 2 + 2};
      FillRect(dc, &bar, swatch);
      DeleteObject(swatch);
      x += 3 * gap + gap / 2;
      x += DrawLine(dc, entry.caption, x, top, lineHeight) + 2 * gap;
    }
    SelectObject(dc, fontBefore);
  }
  EndPaint(band, &paint);
}

LRESULT CALLBACK BandTextProc(HWND band, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(band);
      return 0;
    case WM_SETFONT:
      SetWindowLongPtrW(band, kFontSlot, static_cast<LONG_PTR>(wParam));
      if (LOWORD(lParam)) InvalidateRect(band, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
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
  band.cbWndExtra = 2 * sizeof(LONG_PTR);
  band.hInstance = instance;
  band.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  band.lpszClassName = kBandTextClass;
  RegisterClassExW(&band);
}

void SetBandContent(HWND band, const BandContent* content) {
  SetWindowLongPtrW(band, kContentSlot, reinterpret_cast<LONG_PTR>(content));
  InvalidateRect(band, nullptr, TRUE);
}
