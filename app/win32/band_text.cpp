#include "app/win32/band_text.h"

#include <string>

#include "app/win32/axis_labels.h"
#include "app/win32/form_controls.h"
#include "chart/screen_scale.h"
#include "platform/utf16.h"

namespace {

// The window's extra bytes: the content shown, and the font.
constexpr int kContentSlot = 0;
constexpr int kFontSlot = sizeof(LONG_PTR);

const BandContent* ContentOf(HWND band) {
  return reinterpret_cast<const BandContent*>(GetWindowLongPtrW(band, kContentSlot));
}

// The band's places are in units of its text area, which starts a unit in.
RECT PixelsOf(const Rect& units, const ScreenScale& scale) {
  constexpr int kInset = 1;
  return {scale.PixelOf(units.left + kInset), scale.PixelOf(units.top), scale.PixelOf(units.left + kInset + units.width),
          scale.PixelOf(units.top + units.height)};
}

void Paint(HWND band) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(band, &paint);
  RECT client;
  GetClientRect(band, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  PaintAxisLabels(band, dc);
  const BandContent* content = ContentOf(band);
  if (content) {
    const ScreenScale scale(MarginsPixelRatio());
    const HGDIOBJ fontBefore = SelectObject(dc, reinterpret_cast<HFONT>(GetWindowLongPtrW(band, kFontSlot)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    if (!content->note.empty()) {
      RECT place = PixelsOf(content->noteBox, scale);
      const TextWidth width = [dc](std::string_view text) {
        const std::wstring wide = WideFromUtf8(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<int>(size.cx);
      };
      const std::wstring note = WideFromUtf8(NoteWithin(*content, place.right - place.left, width));
      DrawTextW(dc, note.c_str(), static_cast<int>(note.size()), &place,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    for (std::size_t k = 0; k < content->places.size() && k < content->legend.size(); ++k) {
      const LegendPlace& place = content->places[k];
      const Color colour = content->legend[k].color;
      const HBRUSH swatch = CreateSolidBrush(RGB(colour.red, colour.green, colour.blue));
      const RECT bar = PixelsOf(place.swatch, scale);
      FillRect(dc, &bar, swatch);
      DeleteObject(swatch);
      RECT name = PixelsOf(place.nameBox, scale);
      const std::wstring wide = WideFromUtf8(place.name);
      DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &name, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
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
