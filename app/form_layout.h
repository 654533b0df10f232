#pragma once

#include <span>
#include <vector>

#include "chart/screen_scale.h"
#include "platform/drawing/canvas.h"

// The main window's controls as its form lays them out, for both front
// ends: the margin panels with the labels, the memo and the two buttons they
// hold, and the bottom band's text. Each front end makes its toolkit's
// control of each kind and places it as this layout says.

// The client area's size at the form's design, in units each way.
inline constexpr int kDesignClientSize = 540;
// Where the window first lies on the screen.
inline constexpr Point kFormPosition{191, 81};

// The controls' identifiers; the form itself is kForm.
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
};

// A flat panel in the button-face colour; a caption; the one-line memo of
// the maximum score; a push button that takes the focus; a button with a
// glyph that never takes it; the text of the bottom band.
enum class ControlKind { Panel, Label, Memo, PushButton, SpeedButton, BandText };

// How a control follows its parent's size: it keeps its place (None), it
// fills a band along one side of what its parent has left free, or all of
// what is left once the bands are placed (Client).
enum class Align { None, Top, Bottom, Left, Right, Client };

struct ControlSpec {
  ControlId id;
  ControlId parent;
  ControlKind kind;
  const char* caption;
  Align align;
  bool centred;  // a caption centred in its control
  Rect design;   // in units, in the parent's client area, at the design size
};

// Every control, parents before their children and, among the controls of one
// parent aligned to one side, the outermost first. Windows are created in this
// order, which is also the tab order: the memo, then "Clear".
std::span<const ControlSpec> FormControls();

// The widths of the left, bottom and right margins, in units: the form's
// 41, or more while they hold the fitted view's labels, a legend of several
// rows or the values at the lines' ends.
struct FormMargins {
  int left = 41;
  int bottom = 41;
  int right = 41;

  friend bool operator==(const FormMargins&, const FormMargins&) = default;
};

// Where each control of FormControls() lies when the form's client area is
// clientWidth x clientHeight units and its margins are as given: aligned in units (the bands along each
// parent's top and bottom first, then those along the sides of what remains,
// as the form's alignment does, the others where their design puts them),
// then each edge put on the screen pixel where it falls at the scale, as the
// chart puts its lines. In pixels of the parent's client area; at ratio 1,
// in units.
std::vector<Rect> PlaceControls(int clientWidth, int clientHeight, const ScreenScale& scale,
                                const FormMargins& margins = {});

// Widens a free label to its caption, captionWidth x captionHeight pixels
// in the control's font, as a left-justified auto-sized label grows: to the
// right and down, its left edge and top kept. The free controls of its
// parent on its row that follow it move right where they must, so that each
// lies at least as far from the one before as the label's neighbour lies
// from it in the design: none over the caption. A caption no larger than the
// design moves nothing. The places are those PlaceControls gives at the scale.
void WidenToCaption(std::vector<Rect>& places, ControlId label, int captionWidth, int captionHeight,
                    const ScreenScale& scale);

// Where the value axis' title goes in the top band of a client area that
// wide: between "Clear" and the open button, which hold the rest of the band.
Rect TitleBoxInTopBand(int clientWidth);

// A window's rectangle, frame included, shrunk to the screen's work area
// where it is larger and moved onto it: a window never needs more than the
// screen has, nor lies partly off it.
Rect KeptOnWorkArea(const Rect& window, const Rect& work);
