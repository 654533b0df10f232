/*
 * Implements a push button as a window class of its own, with its state on the heap behind
 * GWLP_USERDATA. Mouse messages change the captured and pressed flags, a change of pressed asks
 * for a repaint, and painting draws the frame and the scaled glyph from that state. The press
 * holds the mouse capture, so moves and the release arrive even from outside the button. Losing
 * the capture, for whatever reason, is what ends a press.
 */
#include "app/win32/speed_button.h"

#include <windowsx.h>

#include <memory>

#include "app/win32/form_controls.h"
#include "chart/screen_scale.h"

namespace {

struct SpeedButton {
  Image glyph{0, 0, clBtnFace};
  double pixelRatio = 1;
  bool captured = false;  // the mouse went down on it and is held
  bool pressed = false;   // captured, and over the button
};

// Valid only from WM_NCCREATE, which allocates the state, to WM_NCDESTROY, which frees it; the
// window must be of this class.
SpeedButton& StateOf(HWND button) { return *reinterpret_cast<SpeedButton*>(GetWindowLongPtrW(button, GWLP_USERDATA)); }

Color FaceColor() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return {GetRValue(face), GetGValue(face), GetBValue(face)};
}

// The raised or pressed frame, and the glyph in its middle, one pixel to the
// right and down while pressed.
void Paint(HWND button, const SpeedButton& state) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(button, &paint);
  RECT frame;
  GetClientRect(button, &frame);
  DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (state.pressed ? DFCS_PUSHED : 0));
  const Image face = GlyphOnFace(state.glyph, FaceColor());
  const ScreenScale scale(state.pixelRatio);
  const int width = scale.PixelsIn(face.Width());
  const int height = scale.PixelsIn(face.Height());
  const int shift = state.pressed ? 1 : 0;
  BITMAPINFO format{};
  // The negative height marks the rows as running from the top down; a positive one would show the
  // glyph upside down.
  format.bmiHeader = {sizeof format.bmiHeader, face.Width(), -face.Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  SetStretchBltMode(dc, COLORONCOLOR);
  // Centres the glyph: 16 pixels in a frame 28 wide start at 6, or at 7 while pressed.
  StretchDIBits(dc, (frame.right - width) / 2 + shift, (frame.bottom - height) / 2 + shift, width, height, 0, 0,
                face.Width(), face.Height(), face.Pixels(), &format, DIB_RGB_COLORS, SRCCOPY);
  EndPaint(button, &paint);
}

void Press(HWND button, SpeedButton& state, bool pressed) {
  // Mouse moves call this over and over during a press; only a real change repaints.
  if (state.pressed == pressed) return;
  state.pressed = pressed;
  InvalidateRect(button, nullptr, FALSE);
}

bool Inside(HWND button, LPARAM position) {
  RECT client;
  GetClientRect(button, &client);
  // While captured, the pointer can be left of or above the button, so the coordinates must be
  // read as signed.
  const POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  return PtInRect(&client, point);
}

// A click: the mouse went down on the button and comes up over it.
void Release(HWND button, SpeedButton& state, LPARAM position) {
  // Decided before ReleaseCapture, which sends WM_CAPTURECHANGED at once and so clears captured;
  // asked afterwards, no release would count as a click.
  const bool click = state.captured && Inside(button, position);
  ReleaseCapture();
  if (click) {
    const int id = GetDlgCtrlID(button);
    SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  }
}

LRESULT CALLBACK SpeedButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(button, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new SpeedButton));
      break;
    case WM_NCDESTROY:
      delete &StateOf(button);
      break;
    case WM_PAINT:
      Paint(button, StateOf(button));
      return 0;
    case WM_LBUTTONDOWN:
      SetCapture(button);
      StateOf(button).captured = true;
      Press(button, StateOf(button), true);
      return 0;
    case WM_MOUSEMOVE:
      if (StateOf(button).captured) Press(button, StateOf(button), Inside(button, lParam));
      return 0;
    case WM_LBUTTONUP:
      Release(button, StateOf(button), lParam);
      return 0;
    case WM_CAPTURECHANGED:
      // Also reached when another window takes the capture: the button comes up and no click is
      // sent.
      StateOf(button).captured = false;
      Press(button, StateOf(button), false);
      return 0;
  }
  return DefWindowProcW(button, message, wParam, lParam);
}

}  // namespace

void RegisterSpeedButtonClass(HINSTANCE instance) {
  // Without CS_DBLCLKS in the style, the second press of a quick pair arrives as another
  // WM_LBUTTONDOWN and so counts as a click too.
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = SpeedButtonProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kSpeedButtonClass;
  RegisterClassExW(&windowClass);
}

void SetSpeedButtonGlyph(HWND button, const Image& glyph, double pixelRatio) {
  SpeedButton& state = StateOf(button);
  state.glyph = glyph;
  state.pixelRatio = pixelRatio;
  InvalidateRect(button, nullptr, FALSE);
}

Image GlyphOnFace(const Image& glyph, Color face) {
  Image shown = glyph;
  // An image without pixels has no corner to read the transparent colour from.
  if (glyph.Width() == 0 || glyph.Height() == 0) return shown;
  const Color transparent = glyph.PixelAt(0, glyph.Height() - 1);
  for (int y = 0; y < glyph.Height(); ++y) {
    for (int x = 0; x < glyph.Width(); ++x) {
      if (glyph.PixelAt(x, y) == transparent) shown.SetPixel(x, y, face);
    }
  }
  return shown;
}
