#include "app/win32/form_controls.h"

namespace {

constexpr DWORD kPanelStyle = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
// Tab and the arrow keys look for controls inside the panels too.
constexpr DWORD kPanelExStyle = WS_EX_CONTROLPARENT;
constexpr DWORD kLabelStyle = SS_NOPREFIX;
// A memo of one visible line: Enter starts a new line, the text is right-justified.
constexpr DWORD kMemoStyle = WS_TABSTOP | ES_MULTILINE | ES_RIGHT | ES_WANTRETURN | ES_AUTOVSCROLL;
// BS_NOTIFY: the button reports gaining and losing the focus.
constexpr DWORD kButtonStyle = WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;

}  // namespace

const wchar_t* WindowClassOf(const ControlSpec& control) {
  switch (control.kind) {
    case ControlKind::Panel:
      return kPanelClass;
    case ControlKind::Label:
      return L"STATIC";
    case ControlKind::Memo:
      return L"EDIT";
    case ControlKind::PushButton:
      return L"BUTTON";
    case ControlKind::SpeedButton:
      return kSpeedButtonClass;
    case ControlKind::BandText:
      break;
  }
  return kBandTextClass;
}

DWORD StyleOf(const ControlSpec& control) {
  switch (control.kind) {
    case ControlKind::Panel:
      return kPanelStyle;
    case ControlKind::Label:
      return kLabelStyle | (control.centred ? SS_CENTER : SS_LEFT);
    case ControlKind::Memo:
      return kMemoStyle;
    case ControlKind::PushButton:
      return kButtonStyle;
    case ControlKind::SpeedButton:
    case ControlKind::BandText:
      break;
  }
  return 0;
}

DWORD ExStyleOf(const ControlSpec& control) {
  switch (control.kind) {
    case ControlKind::Panel:
      return kPanelExStyle;
    case ControlKind::Memo:
      return WS_EX_CLIENTEDGE;
    default:
      return 0;
  }
}
