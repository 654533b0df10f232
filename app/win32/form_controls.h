#pragma once

#include <windows.h>

#include <span>
#include <vector>

#include "chart/screen_scale.h"
#include "platform/drawing/canvas.h"

// The main window's controls, as its form describes them: the margin panels
// with the labels, the memo and the two buttons they hold.

// The controls' identifiers; the form itself is kForm, and the menu items
// have theirs beside them.
enum ControlId : int {
  kForm = 0,
  kPanelTop = 100,
  kLabel1,
  kMemoMaxScore,
  kPanelTopRight,
  kPanelOpenButton,
  kButtonOpen,
  kPanelTopLeft,
  kButtonClear,
  kPanelRight,
  kPanelLeft,
  kPanelMax,
  kLabelMax,
  kPanel0,
  kLabelZero,
  kPanelBottom,
  kPanelLeftCorner,
  kPanelRightCorner,
  kBandText,
  kMenuOpen = 200,
  kMenuExit,
  kMenuFollowSavesFolder,
  kMenuSaveChartAs,
  kMenuCopyChart,
  kMenuAllPlayers,
  kMenuFitToSave,
};

// How a control follows its parent's size: it keeps its place (None), it
// fills a band along one side of what its parent has left free, or all of
// what is left once the bands are placed (Client).
enum class Align { None, Top, Bottom, Left, Right, Client };

// The window classes of our own: a flat panel in the button-face colour, a
// button with a glyph that never takes the focus, and the bottom band's text.
inline constexpr wchar_t kPanelClass[] = L"TPanel";
inline constexpr wchar_t kSpeedButtonClass[] = L"TSpeedButton";
inline constexpr wchar_t kBandTextClass[] = L"TBandText";

struct ControlSpec {
  ControlId id;
  ControlId parent;
  const wchar_t* windowClass;
  const wchar_t* caption;
  DWORD style;  // besides WS_CHILD | WS_VISIBLE
  DWORD exStyle;
  Align align;
  Rect design;  // in units, in the parent's client area, at the design size
};

// Every control, parents before their children and, among the controls of one
// parent aligned to one side, the outermost first. Windows are created in this
// order, which is also the tab order: the memo, then "Clear".
std::span<const ControlSpec> FormControls();

// Where each control of FormControls() lies, in pixels of its parent's client
// area, when the form's client area is clientWidth x clientHeight units on a
// screen of the given scale: aligned in units, then each edge put on the
// screen pixel where it falls, as the chart puts its lines.
std::vector<Rect> PlaceControls(int clientWidth, int clientHeight, const ScreenScale& scale);

