#include "app/win32/form_controls.h"

#include <cmath>
#include <map>

namespace {

constexpr DWORD kPanelStyle = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
// Tab and the arrow keys look for controls inside the panels too.
constexpr DWORD kPanelExStyle = WS_EX_CONTROLPARENT;
constexpr DWORD kLabelStyle = SS_NOPREFIX;
// A memo of one visible line: Enter starts a new line, the text is right-justified.
constexpr DWORD kMemoStyle = WS_TABSTOP | ES_MULTILINE | ES_RIGHT | ES_WANTRETURN | ES_AUTOVSCROLL;
// BS_NOTIFY: the button reports gaining and losing the focus.
constexpr DWORD kButtonStyle = WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;

const ControlSpec kControls[] = {
    {kPanelTop, kForm, kPanelClass, L"", kPanelStyle, kPanelExStyle, Align::Top, {0, 0, 540, 41}},
    {kLabel1, kPanelTop, L"STATIC", L"MaxScore:", kLabelStyle | SS_LEFT, 0, Align::None, {40, 14, 51, 13}},
    {kMemoMaxScore, kPanelTop, L"EDIT", L"", kMemoStyle, WS_EX_CLIENTEDGE, Align::None, {96, 12, 57, 17}},
    {kPanelTopRight, kPanelTop, kPanelClass, L"", kPanelStyle, kPanelExStyle, Align::Right, {499, 0, 41, 41}},
    {kPanelOpenButton, kPanelTop, kPanelClass, L"", kPanelStyle, kPanelExStyle, Align::Right, {458, 0, 41, 41}},
    {kButtonOpen, kPanelOpenButton, kSpeedButtonClass, L"", 0, 0, Align::None, {16, 8, 25, 25}},
    {kPanelTopLeft, kPanelTop, kPanelClass, L"", kPanelStyle, kPanelExStyle, Align::Left, {0, 0, 41, 41}},
    {kButtonClear, kPanelTop, L"BUTTON", L"Clear", kButtonStyle, 0, Align::None, {224, 8, 75, 25}},
    {kPanelRight, kForm, kPanelClass, L"", kPanelStyle, kPanelExStyle, Align::Right, {499, 41, 41, 458}},
    {kPanelLeft, kForm, kPanelClass, L"", kPanelStyle, kPanelExStyle, Align::Left, {0, 41, 41, 458}},
    {kPanelMax, kPanelLeft, kPanelClass, L"", kPanelStyle, kPanelExStyle, Align::Top, {0, 0, 41, 41}},
    {kLabelMax, kPanelMax, L"STATIC", L"", kLabelStyle | SS_CENTER, 0, Align::Top, {0, 0, 41, 13}},
    {kPanel0, kPanelLeft, kPanelClass, L"", kPanelStyle, kPanelExStyle, Align::Bottom, {0, 417, 41, 41}},
    {kLabelZero, kPanel0, L"STATIC", L"0", kLabelStyle | SS_CENTER, 0, Align::Bottom, {0, 29, 41, 12}},
    {kPanelBottom, kForm, kPanelClass, L"", kPanelStyle, kPanelExStyle, Align::Bottom, {0, 499, 540, 41}},
    {kPanelLeftCorner, kPanelBottom, kPanelClass, L"", kPanelStyle, kPanelExStyle, Align::Left, {0, 0, 40, 41}},
    {kPanelRightCorner, kPanelBottom, kPanelClass, L"", kPanelStyle, kPanelExStyle, Align::Right, {499, 0, 41, 41}},
    // Beyond the form: the band's text between its two corners.
    {kBandText, kPanelBottom, kBandTextClass, L"", 0, 0, Align::Client, {40, 0, 459, 41}},
};

// Puts one control into what its parent has left free, as its alignment asks.
Rect Dock(const ControlSpec& control, Rect& free) {
  const Rect& design = control.design;
  switch (control.align) {
    case Align::Top:
      free.top += design.height;
      free.height -= design.height;
      return {free.left, free.top - design.height, free.width, design.height};
    case Align::Bottom:
      free.height -= design.height;
      return {free.left, free.top + free.height, free.width, design.height};
    case Align::Left:
      free.left += design.width;
      free.width -= design.width;
      return {free.left - design.width, free.top, design.width, free.height};
    case Align::Right:
      free.width -= design.width;
      return {free.left + free.width, free.top, design.width, free.height};
    case Align::Client:
      return free;
    case Align::None:
      break;
  }
  return design;
}

// Places the children of one placed parent: the bands along its top and
// bottom first, then those along the sides of what remains, as the form's
// alignment does; the others where their design puts them.
void AlignChildren(ControlId parent, std::map<ControlId, Rect>& placed) {
  const Rect origin = placed.at(parent);
  Rect free{0, 0, origin.width, origin.height};
  for (const Align side : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client, Align::None}) {
    for (const ControlSpec& control : kControls) {
      if (control.parent != parent || control.align != side) continue;
      const Rect inParent = Dock(control, free);
      placed[control.id] = {origin.left + inParent.left, origin.top + inParent.top, inParent.width, inParent.height};
    }
  }
}

// Every control's place in units, in the form's client area.
std::map<ControlId, Rect> AlignInUnits(int clientWidth, int clientHeight) {
  std::map<ControlId, Rect> placed{{kForm, {0, 0, clientWidth, clientHeight}}};
  AlignChildren(kForm, placed);
  for (const ControlSpec& control : kControls) AlignChildren(control.id, placed);
  return placed;
}

}  // namespace

std::span<const ControlSpec> FormControls() { return kControls; }

std::vector<Rect> PlaceControls(int clientWidth, int clientHeight, const ScreenScale& scale) {
  const std::map<ControlId, Rect> units = AlignInUnits(clientWidth, clientHeight);
  std::vector<Rect> places;
  for (const ControlSpec& control : kControls) {
    const Rect& rect = units.at(control.id);
    const Rect& parent = units.at(control.parent);
    const int left = scale.PixelOf(rect.left);
    const int top = scale.PixelOf(rect.top);
    places.push_back({left - scale.PixelOf(parent.left), top - scale.PixelOf(parent.top),
                      scale.PixelOf(rect.left + rect.width) - left, scale.PixelOf(rect.top + rect.height) - top});
  }
  return places;
}

