/*
 * Turns one table of controls into pixel rectangles for a given client size, scale and margins.
 * PlaceControls first docks the table in units, working down from the form to each parent's
 * children with every place relative to the client area, and only then maps the edges to pixels
 * relative to the parent. Its result runs parallel to the table, which WidenToCaption relies on to
 * adjust those places afterwards. The last two functions place a title box and fit a window to a
 * screen.
 */
#include "app/form_layout.h"

#include <algorithm>
#include <map>

#include "chart/plot_layout.h"

namespace {

// The margin panels are as wide as the chart's margins.
constexpr int M = PlotLayout::kMargin;
constexpr int W = kDesignClientSize;

// A row's index is also its index in the places. For a docked control Dock reads just the
// thickness across its side; the rest of the rectangle records where that lands at the design
// size, such as kPanelOpenButton at 540 - 82 = 458.
const ControlSpec kControls[] = {
    {kPanelTop, kForm, ControlKind::Panel, "", Align::Top, false, {0, 0, W, M}},
    {kLabel1, kPanelTop, ControlKind::Label, "MaxScore:", Align::None, false, {40, 14, 51, 13}},
    {kMemoMaxScore, kPanelTop, ControlKind::Memo, "", Align::None, false, {96, 12, 57, 17}},
    {kPanelTopRight, kPanelTop, ControlKind::Panel, "", Align::Right, false, {W - M, 0, M, M}},
    {kPanelOpenButton, kPanelTop, ControlKind::Panel, "", Align::Right, false, {W - 2 * M, 0, M, M}},
    {kButtonOpen, kPanelOpenButton, ControlKind::SpeedButton, "", Align::None, false, {16, 8, 25, 25}},
    {kPanelTopLeft, kPanelTop, ControlKind::Panel, "", Align::Left, false, {0, 0, M, M}},
    {kButtonClear, kPanelTop, ControlKind::PushButton, "Clear", Align::None, false, {224, 8, 75, 25}},
    {kPanelRight, kForm, ControlKind::Panel, "", Align::Right, false, {W - M, M, M, W - 2 * M}},
    {kPanelLeft, kForm, ControlKind::Panel, "", Align::Left, false, {0, M, M, W - 2 * M}},
    {kPanelMax, kPanelLeft, ControlKind::Panel, "", Align::Top, false, {0, 0, M, M}},
    {kLabelMax, kPanelMax, ControlKind::Label, "", Align::Top, true, {0, 0, M, 13}},
    {kPanel0, kPanelLeft, ControlKind::Panel, "", Align::Bottom, false, {0, W - 3 * M, M, M}},
    {kLabelZero, kPanel0, ControlKind::Label, "0", Align::Bottom, true, {0, 29, M, 12}},
    {kPanelBottom, kForm, ControlKind::Panel, "", Align::Bottom, false, {0, W - M, W, M}},
    // 40 wide, not 41.
    {kPanelLeftCorner, kPanelBottom, ControlKind::Panel, "", Align::Left, false, {0, 0, M - 1, M}},
    {kPanelRightCorner, kPanelBottom, ControlKind::Panel, "", Align::Right, false, {W - M, 0, M, M}},
    // Beyond the form: the band's text between its two corners.
    {kBandText, kPanelBottom, ControlKind::BandText, "", Align::Client, false, {M - 1, 0, W - 2 * M + 1, M}},
};

// Puts one control into what its parent has left free, as its alignment asks.
Rect Dock(const ControlSpec& control, Rect& free) {
  const Rect& design = control.design;
  // Top and left advance the free area, then step back to find the band; bottom and right shrink
  // it first, so its new far edge is where the band starts. With 540 free, a right band of 41
  // leaves 499 and lies at 499.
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

// A control as the margins size it: the left band and its corner below as
// wide as the left margin, the right band and its corner as wide as the
// right one, the bottom band as high as the bottom one.
ControlSpec WithMargins(ControlSpec control, const FormMargins& margins) {
  switch (control.id) {
    case kPanelLeft:
    case kPanelMax:
    case kPanel0:
      control.design.width = margins.left;
      break;
    case kPanelLeftCorner:
      // One unit narrower than the band above it: a margin of 41 gives 40, and the band text,
      // docked as Client, takes up the unit.
      control.design.width = margins.left - 1;
      break;
    case kPanelRight:
    case kPanelRightCorner:
      control.design.width = margins.right;
      break;
    case kPanelBottom:
      control.design.height = margins.bottom;
      break;
    default:
      break;
  }
  return control;
}

// Places the children of one placed parent, in the form's client area.
void AlignChildren(ControlId parent, std::map<ControlId, Rect>& placed, const FormMargins& margins) {
  const Rect origin = placed.at(parent);
  Rect free{0, 0, origin.width, origin.height};
  // A full pass over the table per side makes the side outrank the row order: kPanelBottom is
  // listed after kPanelLeft yet docks first, so the left band ends above it.
  for (const Align side : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client, Align::None}) {
    for (const ControlSpec& control : kControls) {
      if (control.parent != parent || control.align != side) continue;
      const Rect inParent = Dock(WithMargins(control, margins), free);
      placed[control.id] = {origin.left + inParent.left, origin.top + inParent.top, inParent.width, inParent.height};
    }
  }
}

// Every control's place in units, in the form's client area.
std::map<ControlId, Rect> AlignInClientArea(int clientWidth, int clientHeight, const FormMargins& margins) {
  std::map<ControlId, Rect> placed{{kForm, {0, 0, clientWidth, clientHeight}}};
  AlignChildren(kForm, placed, margins);
  // A parent must already be placed when its turn comes, or placed.at throws; a control without
  // children adds nothing.
  for (const ControlSpec& control : kControls) AlignChildren(control.id, placed, margins);
  return placed;
}

// A control's index in kControls, and in the places PlaceControls gives.
std::size_t IndexOf(ControlId id) {
  // The id must be one of the table's rows, which kForm is not: the search stops only on a match.
  std::size_t index = 0;
  while (kControls[index].id != id) ++index;
  return index;
}

int Right(const Rect& rect) { return rect.left + rect.width; }

// Whether two rectangles share a row of pixels.
bool OnOneRow(const Rect& a, const Rect& b) { return a.top < b.top + b.height && b.top < a.top + a.height; }

}  // namespace

std::span<const ControlSpec> FormControls() { return kControls; }

std::vector<Rect> PlaceControls(int clientWidth, int clientHeight, const ScreenScale& scale,
                                const FormMargins& margins) {
  const std::map<ControlId, Rect> units = AlignInClientArea(clientWidth, clientHeight, margins);
  std::vector<Rect> places;
  for (const ControlSpec& control : kControls) {
    const Rect& rect = units.at(control.id);
    const Rect& parent = units.at(control.parent);
    // Width and height are differences of mapped edges, not mapped lengths, so two bands that meet
    // at one unit edge also meet at one pixel, without a gap or overlap from rounding.
    const int left = scale.PixelOf(rect.left);
    const int top = scale.PixelOf(rect.top);
    places.push_back({left - scale.PixelOf(parent.left), top - scale.PixelOf(parent.top),
                      scale.PixelOf(rect.left + rect.width) - left, scale.PixelOf(rect.top + rect.height) - top});
  }
  return places;
}

void WidenToCaption(std::vector<Rect>& places, ControlId label, int captionWidth, int captionHeight,
                    const ScreenScale& scale) {
  const ControlSpec& labelControl = kControls[IndexOf(label)];
  Rect& labelPlace = places[IndexOf(label)];
  labelPlace.width = std::max(labelPlace.width, captionWidth);
  labelPlace.height = std::max(labelPlace.height, captionHeight);
  // The free controls of its row to its right, leftmost first.
  std::vector<const ControlSpec*> row;
  for (const ControlSpec& control : kControls) {
    if (control.parent == labelControl.parent && control.align == Align::None && OnOneRow(control.design, labelControl.design) &&
        control.design.left >= Right(labelControl.design)) {
      row.push_back(&control);
    }
  }
  std::sort(row.begin(), row.end(),
            [](const ControlSpec* a, const ControlSpec* b) { return a->design.left < b->design.left; });
  if (row.empty()) return;
  // As far apart as the label and the control that names it.
  const int gap = scale.PixelOf(row.front()->design.left) - scale.PixelOf(Right(labelControl.design));
  const Rect* previous = &labelPlace;
  // Each step measures from the place just settled, so a push carries on only as far as it must.
  // At ratio 1 a caption 70 wide ends at 110 and the gap is 96 - 91 = 5: the memo moves to 115 and
  // ends at 172, while "Clear" stays at 224.
  for (const ControlSpec* control : row) {
    Rect& place = places[IndexOf(control->id)];
    place.left = std::max(place.left, Right(*previous) + gap);
    previous = &place;
  }
}

Rect TitleBoxInTopBand(int clientWidth) {
  constexpr int kGap = 8;
  // At a width of 540 the box starts at 224 + 75 + 8 = 307 and is 458 - 8 - 307 = 143 wide; in a
  // narrow client area the width stops at 0.
  const Rect clear = std::ranges::find(FormControls(), kButtonClear, &ControlSpec::id)->design;
  const int left = clear.left + clear.width + kGap;
  const int openPanel = clientWidth - 2 * M;
  return {left, clear.top + (clear.height - 13) / 2, std::max(0, openPanel - kGap - left), 13};
}

Rect KeptOnWorkArea(const Rect& window, const Rect& work) {
  const int width = std::min(window.width, work.width);
  const int height = std::min(window.height, work.height);
  // With the size cut first, the far limit is never before the area's start. A window at 191, 900
  // wide, on an area from 0 to 1024 moves to 124.
  const int left = std::max(work.left, std::min(window.left, work.left + work.width - width));
  const int top = std::max(work.top, std::min(window.top, work.top + work.height - height));
  return {left, top, width, height};
}
