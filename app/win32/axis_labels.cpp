/*
 * Draws axis labels that can cross window borders, with each margin painting its own part from one
 * shared record. SetAxisLabelsShown replaces the record and invalidates the form with its
 * children; PaintAxisLabels then reads it for the margin being painted. Positions stay in units of
 * the form's client area until DrawIn scales and shifts them.
 */
#include "app/win32/axis_labels.h"

#include <string>

#include "chart/chart_scene.h"
#include "platform/utf16.h"

namespace {

AxisLabelsShown shown;

// Draws the text in the box given in units of the form's client area.
void DrawIn(HDC dc, POINT origin, const ScreenScale& scale, int left, int top, int right, int bottom,
            const std::string& text, UINT format) {
  // Scaled before the shift, since the origin is already in pixels.
  RECT box{scale.PixelOf(left) - origin.x, scale.PixelOf(top) - origin.y, scale.PixelOf(right) - origin.x,
           scale.PixelOf(bottom) - origin.y};
  const std::wstring wide = WideFromUtf8(text);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

void SetAxisLabelsShown(const AxisLabelsShown& labels) {
  shown = labels;
  if (!shown.form) return;
  // Every margin window draws its part again.
  RedrawWindow(shown.form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

double MarginsPixelRatio() { return shown.pixelRatio; }

void PaintAxisLabels(HWND margin, HDC dc) {
  if (!shown.form || (shown.scores.empty() && shown.turns.empty())) return;
  // Becomes the margin's top left corner in the form's client area.
  POINT origin{0, 0};
  MapWindowPoints(margin, shown.form, &origin, 1);
  const ScreenScale scale(shown.pixelRatio);
  const HGDIOBJ fontBefore = SelectObject(dc, shown.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const Rect plot = shown.layout.PlotArea();
  constexpr int kLine = 13;
  // A score at 100 gets the box from 94 to 107, since 13 / 2 gives 6.
  for (const AxisLabel& label : shown.scores) {
    DrawIn(dc, origin, scale, 0, label.at - kLine / 2, plot.left - kLabelGap, label.at - kLine / 2 + kLine, label.text,
           DT_RIGHT);
  }
  const int below = plot.top + plot.height + 1;
  for (const AxisLabel& label : shown.turns) {
    DrawIn(dc, origin, scale, label.at - 40, below, label.at + 40, below + kLine, label.text, DT_CENTER);
  }
  SelectObject(dc, fontBefore);
}
