/*
 * Draws one shared picture across several margin windows. The form carries a pointer to its
 * MarginTextShown as a window property; a margin being painted climbs to its root window, reads
 * the pointer there and draws the items in order, shifted to its own corner. Until the pointer is
 * set, or while the picture has no items, nothing is drawn. What it points to must outlive the
 * painting, since the property holds no copy.
 */
#include "app/win32/margin_text.h"

#include <string>

#include "chart/screen_scale.h"
#include "platform/utf16.h"

namespace {

// The form's property that points to what its margins show.
constexpr wchar_t kShownProperty[] = L"TallyscopeMarginText";

// A box in units of the form's client area, in pixels of the margin's window.
RECT PixelsIn(const Rect& box, POINT origin, const ScreenScale& scale) {
  // Right and bottom are scaled as edges, not as a scaled width and height, so boxes that touch in
  // units still touch in pixels.
  return {scale.PixelOf(box.left) - origin.x, scale.PixelOf(box.top) - origin.y,
          scale.PixelOf(box.left + box.width) - origin.x, scale.PixelOf(box.top + box.height) - origin.y};
}

UINT FormatOf(TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return DT_LEFT;
    case TextAlign::Center:
      return DT_CENTER;
    case TextAlign::Right:
      break;
  }
  return DT_RIGHT;
}

void PaintItem(HDC dc, const MarginItem& item, POINT origin, const ScreenScale& scale) {
  if (const PlacedSwatch* swatch = std::get_if<PlacedSwatch>(&item)) {
    const HBRUSH brush = CreateSolidBrush(RGB(swatch->color.red, swatch->color.green, swatch->color.blue));
    const RECT box = PixelsIn(swatch->box, origin, scale);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
    return;
  }
  if (const PlacedOutline* outline = std::get_if<PlacedOutline>(&item)) {
    const RECT box = PixelsIn(outline->box, origin, scale);
    // A system brush, not to be deleted, unlike the swatch's own.
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNTEXT));
    return;
  }
  const PlacedText& text = std::get<PlacedText>(item);
  SetTextColor(dc, text.color ? RGB(text.color->red, text.color->green, text.color->blue) : GetSysColor(COLOR_BTNTEXT));
  RECT box = PixelsIn(text.box, origin, scale);
  const std::wstring wide = WideFromUtf8(text.text);
  // DT_VCENTER needs DT_SINGLELINE to work, and DT_NOPREFIX keeps an ampersand in the text
  // visible.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
            FormatOf(text.align) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

void SetMarginTextShown(HWND form, const MarginTextShown* shown) {
  SetPropW(form, kShownProperty, const_cast<MarginTextShown*>(shown));
  // Every margin window draws its part again.
  RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void PaintMarginText(HWND margin, HDC dc) {
  const HWND form = GetAncestor(margin, GA_ROOT);
  const auto* shown = static_cast<const MarginTextShown*>(GetPropW(form, kShownProperty));
  if (!shown || shown->picture.items.empty()) return;
  POINT origin{0, 0};
  // Turns the margin's corner into form coordinates: for a margin at x 200, a box at pixel 210 is
  // drawn at 10.
  MapWindowPoints(margin, form, &origin, 1);
  const ScreenScale scale(shown->pixelRatio);
  const HGDIOBJ fontBefore = SelectObject(dc, shown->font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (const MarginItem& item : shown->picture.items) PaintItem(dc, item, origin, scale);
  SelectObject(dc, fontBefore);
}
