// The form's controls and commands as both front ends build them: where the
// controls lie at each size and screen scale, and the menus' captions and keys.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/form_layout.h"
#include "app/form_look.h"
#include "chart/margin_text.h"
#include "tests/support/control_places.h"

namespace {

// Each control in its parent, as the form's table gives it at the design
// size; after a resize the bands follow the edges they are aligned to.
TEST(FormControls, SitWhereTheFormPutsThem) {
  const std::vector<Rect> design = PlaceControls(540, 540, ScreenScale(1));
  const std::vector<Rect> larger = PlaceControls(800, 600, ScreenScale(1));
  const struct {
    ControlId id;
    Rect atDesignSize;
    Rect at800x600;
  } cases[] = {
      {kPanelTop, {0, 0, 540, 41}, {0, 0, 800, 41}},
      {kLabel1, {40, 14, 51, 13}, {40, 14, 51, 13}},
      {kMemoMaxScore, {96, 12, 57, 17}, {96, 12, 57, 17}},
      {kPanelOpenButton, {458, 0, 41, 41}, {718, 0, 41, 41}},
      {kButtonOpen, {16, 8, 25, 25}, {16, 8, 25, 25}},
      {kPanelTopLeft, {0, 0, 41, 41}, {0, 0, 41, 41}},
      {kPanelTopRight, {499, 0, 41, 41}, {759, 0, 41, 41}},
      {kButtonClear, {224, 8, 75, 25}, {224, 8, 75, 25}},
      {kPanelRight, {499, 41, 41, 458}, {759, 41, 41, 518}},
      {kPanelLeft, {0, 41, 41, 458}, {0, 41, 41, 518}},
      {kPanelMax, {0, 0, 41, 41}, {0, 0, 41, 41}},
      {kLabelMax, {0, 0, 41, 13}, {0, 0, 41, 13}},
      {kPanel0, {0, 417, 41, 41}, {0, 477, 41, 41}},
      {kLabelZero, {0, 29, 41, 12}, {0, 29, 41, 12}},
      {kPanelBottom, {0, 499, 540, 41}, {0, 559, 800, 41}},
      {kPanelLeftCorner, {0, 0, 40, 41}, {0, 0, 40, 41}},
      {kPanelRightCorner, {499, 0, 41, 41}, {759, 0, 41, 41}},
      {kBandText, {40, 0, 459, 41}, {40, 0, 719, 41}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(PlaceOf(c.id, design)), Describe(c.atDesignSize)) << "control " << c.id;
    EXPECT_EQ(Describe(PlaceOf(c.id, larger)), Describe(c.at800x600)) << "control " << c.id;
  }
}

// Wider margins, as the fitted view's labels and a legend of several rows
// ask: the left band and the bottom band's left corner widen, the bottom band
// grows upwards, and the band's text and the plot area (what the bands leave
// free) keep to them.
TEST(FormControls, WiderMarginsMoveTheBandsAndLeaveTheRestWhereItWas) {
  const std::vector<Rect> places = PlaceControls(540, 540, ScreenScale(1), {60, 80});
  const struct {
    ControlId id;
    Rect place;
  } cases[] = {
      {kPanelTop, {0, 0, 540, 41}},
      {kPanelLeft, {0, 41, 60, 419}},
      {kPanelMax, {0, 0, 60, 41}},
      {kPanel0, {0, 378, 60, 41}},
      {kPanelRight, {499, 41, 41, 419}},
      {kPanelBottom, {0, 460, 540, 80}},
      {kPanelLeftCorner, {0, 0, 59, 80}},
      {kPanelRightCorner, {499, 0, 41, 80}},
      {kBandText, {59, 0, 440, 80}},
      {kMemoMaxScore, {96, 12, 57, 17}},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(PlaceOf(c.id, places)), Describe(c.place)) << "control " << c.id;
}

// At 144 dots per inch every edge falls where the chart puts that unit: the
// four margin bands cover the client area but the plot area, 41 units in
// from each side, which the chart draws at the screen's resolution.
TEST(FormControls, AtOtherScalesTheMarginsLeaveThePlotAreaFree) {
  for (const double ratio : {1.25, 1.5, 1.75, 2.0}) {
    const ScreenScale scale(ratio);
    const std::vector<Rect> places = PlaceControls(540, 540, scale);
    const int size = scale.PixelsIn(540);
    const int inner = scale.PixelOf(41);
    const int outer = scale.PixelOf(499);
    EXPECT_EQ(Describe(PlaceOf(kPanelTop, places)), Describe({0, 0, size, inner})) << ratio;
    EXPECT_EQ(Describe(PlaceOf(kPanelBottom, places)), Describe({0, outer, size, size - outer})) << ratio;
    EXPECT_EQ(Describe(PlaceOf(kPanelLeft, places)), Describe({0, inner, inner, outer - inner})) << ratio;
    EXPECT_EQ(Describe(PlaceOf(kPanelRight, places)), Describe({outer, inner, size - outer, outer - inner})) << ratio;
  }
  const std::vector<Rect> places = PlaceControls(540, 540, ScreenScale(1.5));
  EXPECT_EQ(Describe(PlaceOf(kMemoMaxScore, places)), "144,18 85x25");
  EXPECT_EQ(Describe(PlaceOf(kButtonClear, places)), "336,12 112x37");
  EXPECT_EQ(Describe(PlaceOf(kPanelOpenButton, places)), "687,0 61x61");
  EXPECT_EQ(Describe(PlaceOf(kButtonOpen, places)), "24,12 37x37");
  EXPECT_EQ(Describe(PlaceOf(kLabelZero, places)), "0,43 61x18");
}

// A caption larger than its label's design, as a wider font makes it, widens
// the label to the right and down; the memo, and "Clear" where the memo
// comes too close, move as far as it takes to keep them as far apart as the
// label and the memo are in the design, so that nothing lies over the
// caption. A smaller caption moves nothing.
TEST(FormControls, ACaptionWiderThanItsDesignMovesTheControlsAfterIt) {
  const struct {
    double ratio;
    int captionWidth;
    int captionHeight;
    Rect label, memo, clear;
  } cases[] = {
      {1, 30, 13, {40, 14, 51, 13}, {96, 12, 57, 17}, {224, 8, 75, 25}},
      {1, 51, 13, {40, 14, 51, 13}, {96, 12, 57, 17}, {224, 8, 75, 25}},
      {1, 52, 13, {40, 14, 52, 13}, {97, 12, 57, 17}, {224, 8, 75, 25}},
      {1, 60, 18, {40, 14, 60, 18}, {105, 12, 57, 17}, {224, 8, 75, 25}},
      {1, 150, 13, {40, 14, 150, 13}, {195, 12, 57, 17}, {257, 8, 75, 25}},
      {1.5, 76, 16, {60, 21, 76, 19}, {144, 18, 85, 25}, {336, 12, 112, 37}},
      {1.5, 90, 16, {60, 21, 90, 19}, {158, 18, 85, 25}, {336, 12, 112, 37}},
      {1.5, 200, 16, {60, 21, 200, 19}, {268, 18, 85, 25}, {361, 12, 112, 37}},
  };
  for (const auto& c : cases) {
    const ScreenScale scale(c.ratio);
    const std::vector<Rect> before = PlaceControls(600, 540, scale);
    std::vector<Rect> places = before;
    WidenToCaption(places, kLabel1, c.captionWidth, c.captionHeight, scale);
    const std::string what = std::to_string(c.captionWidth) + " pixels at " + std::to_string(c.ratio);
    EXPECT_EQ(Describe(PlaceOf(kLabel1, places)), Describe(c.label)) << what;
    EXPECT_EQ(Describe(PlaceOf(kMemoMaxScore, places)), Describe(c.memo)) << what;
    EXPECT_EQ(Describe(PlaceOf(kButtonClear, places)), Describe(c.clear)) << what;
    for (const ControlSpec& control : FormControls()) {
      if (control.id == kLabel1 || control.id == kMemoMaxScore || control.id == kButtonClear) continue;
      EXPECT_EQ(Describe(PlaceOf(control.id, places)), Describe(PlaceOf(control.id, before))) << control.id;
    }
  }
}

// Expects the caption to mark an access key that none of the keys so far is.
void ExpectNewAccessKey(const std::string& caption, std::set<char>& keys) {
  const std::size_t mark = caption.find('&');
  ASSERT_LT(mark + 1, caption.size()) << caption << " has no access key";
  EXPECT_TRUE(keys.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(caption[mark + 1])))).second)
      << caption << "'s access key is another's";
}

// The menus as both front ends show them, in the Windows convention: every
// caption with its access key marked, each shortcut after a tab. No two
// menus of the bar, and no two items of a menu, share an access key: Alt+F
// opens the File menu and X then picks Exit alone.
TEST(MainMenu, HoldsTheFormsItemsThenTheProgramsWithTheirKeys) {
  std::vector<std::string> shown;
  std::set<char> menuKeys;
  for (const Menu& menu : MainMenu()) {
    shown.push_back(menu.caption);
    ExpectNewAccessKey(menu.caption, menuKeys);
    std::set<char> itemKeys;
    for (const MenuItem& item : menu.items) {
      const std::string separator = item.separatorBefore ? "- " : "";
      const std::string keys = item.shortcut ? "\t" + item.shortcut->Text() : "";
      shown.push_back(separator + "  " + item.caption + keys + (item.checkable ? " (check)" : ""));
      ExpectNewAccessKey(item.caption, itemKeys);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"&File",
                                             "  &Open Civ III Save\tCtrl+O",
                                             "  &Follow Saves Folder (check)",
                                             "  &Save Chart As...\tCtrl+S",
                                             "  &Copy Chart\tCtrl+Shift+C",
                                             "-   E&xit",
                                             "&View",
                                             "  Sc&ore (check)",
                                             "  &Culture (check)",
                                             "-   &Running Average (check)",
                                             "  &Turn by Turn (check)",
                                             "  &Smoothed over N Turns... (check)",
                                             "  S&hare of All (check)",
                                             "  Ran&k (check)",
                                             "  &Gap to the Leader (check)",
                                             "-   &All Players\tCtrl+P (check)",
                                             "  &Fit to Game\tCtrl+F (check)",
                                             "  &Logarithmic Scale\tCtrl+L (check)",
                                             "  &Whole Game"}));
  EXPECT_EQ(PlainCaption(MenuItemOf(Command::Open).caption), "Open Civ III Save");  // the open button's tip
}

// A window larger than the work area shrinks to it; one partly off it moves
// onto it; one inside it stays. The work area need not start at the origin
// (a taskbar on the left or on top).
TEST(FormLayoutTest, AWindowIsKeptOnTheWorkArea) {
  const Rect work{40, 30, 1000, 700};
  const struct {
    Rect window;
    Rect kept;
  } cases[] = {
      {{100, 100, 560, 600}, {100, 100, 560, 600}},   // inside: stays
      {{900, 500, 560, 600}, {480, 130, 560, 600}},   // off the bottom right: moved back
      {{0, 0, 560, 600}, {40, 30, 560, 600}},         // over the taskbar: moved off it
      {{100, 100, 1200, 900}, {40, 30, 1000, 700}},   // too large: shrunk to the area
      {{-50, 200, 1200, 300}, {40, 200, 1000, 300}},  // too wide only
  };
  for (const auto& c : cases) EXPECT_EQ(KeptOnWorkArea(c.window, work), c.kept);
}

}  // namespace

namespace {

// The form's look, decided once for both front ends: the font's height at
// the screen's dots per inch, the smallest client area, and where a tip lies.
TEST(FormLook, FontHeightSmallestClientAreaAndTipPlace) {
  EXPECT_EQ(FormFontPixels(96), 11);
  EXPECT_EQ(FormFontPixels(120), 13);
  EXPECT_EQ(FormFontPixels(144), 16);
  EXPECT_EQ(FormFontPixels(192), 21);
  EXPECT_EQ(SmallestClientSize({540, 540}, {1900, 1000}), (ClientSize{540, 540}));
  EXPECT_EQ(SmallestClientSize({810, 810}, {1240, 700}), (ClientSize{810, 700}));

  const Rect work{0, 0, 1000, 800};
  const struct {
    Point pointer;
    double ratio;
    Rect tip;
  } cases[] = {
      {{100, 100}, 1, {116, 116, 200, 80}},   // right of and below the pointer
      {{100, 100}, 2, {132, 132, 200, 80}},   // as many units away on a finer screen
      {{900, 100}, 1, {684, 116, 200, 80}},   // left of it near the right edge
      {{100, 750}, 1, {116, 654, 200, 80}},   // above it near the bottom
      {{-500, -500}, 1, {0, 0, 200, 80}},      // never off the work area's start
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TipPlace(c.pointer, {200, 80}, work, ScreenScale(c.ratio)), c.tip) << c.pointer.x << "," << c.pointer.y;
  }
}

// A swatch that a dark band would swallow (black on a dark theme's grey)
// gets an outline a unit wide under it; on the light band it needs none.
TEST(FormLook, ASwatchLostOnTheBandIsOutlined) {
  MarginText text;
  text.legend = {{clBlack, "English"}, {Color{0xCC, 0x66, 0x77}, "Celts"}};
  text.places = {{{50, 510, 14, 3}, {68, 505, 40, 13}, "English"}, {{120, 510, 14, 3}, {138, 505, 30, 13}, "Celts"}};
  const PlotLayout layout(540, 540, 30000);
  const TextWidth width = [](std::string_view t) { return 6 * static_cast<int>(t.size()); };
  const auto outlines = [&](Color band) {
    std::vector<Rect> boxes;
    for (const MarginItem& item : PlaceMarginText(text, layout, width, band).items) {
      if (const PlacedOutline* outline = std::get_if<PlacedOutline>(&item)) boxes.push_back(outline->box);
    }
    return boxes;
  };
  EXPECT_EQ(outlines(Color{0x32, 0x32, 0x32}), (std::vector<Rect>{{49, 509, 16, 5}}));
  EXPECT_TRUE(outlines(clBtnFace).empty());
}

}  // namespace
