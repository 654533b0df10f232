// The chart on screens with more pixels than units: the same geometry, lines
// of one thickness, and a curve placed at the screen's own resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "chart/chart_scene.h"
#include "platform/drawing/image.h"
#include "platform/drawing/raster_canvas.h"
#include "tests/support/chart_lines.h"
#include "tests/support/expected_picture.h"

namespace {

// The series in red over the grid, then the frame, as a full repaint draws them.
Image PaintedAt(double ratio, const SeriesSlots& series, std::int32_t maxScore) {
  const ScreenScale scale(ratio);
  Image picture(scale.PixelsIn(540), scale.PixelsIn(540), clWindow);
  RasterCanvas canvas(picture);
  const PlotLayout layout(540, 540, maxScore);
  PaintScene(OwnScene(layout, {SaveLines{"", {AverageLine(series, kRed)}}, PlotFrame{}}), canvas, scale);
  return picture;
}

// Rows black across most of the picture's width: the grid.
std::vector<int> BlackRows(const Image& picture) {
  std::vector<int> rows;
  for (int y = 0; y < picture.Height(); ++y) {
    int black = 0;
    for (int x = 0; x < picture.Width(); ++x) black += picture.PixelAt(x, y) == clBlack;
    if (black > picture.Width() * 9 / 10) rows.push_back(y);
  }
  return rows;
}

TEST(ScreenScale, MapsUnitsToPixelsAndGivesLinesOneThickness) {
  const struct {
    double ratio;
    int pixelsIn540;
    int pixelOf41;
    int lineWidth;
  } cases[] = {{1, 540, 41, 1}, {1.25, 675, 51, 1}, {1.5, 810, 61, 2}, {2, 1080, 82, 2}, {7.0 / 6, 630, 47, 1},
               {3, 1620, 123, 3}};
  for (const auto& c : cases) {
    const ScreenScale scale(c.ratio);
    EXPECT_EQ(scale.PixelsIn(540), c.pixelsIn540) << c.ratio;
    EXPECT_EQ(scale.PixelOf(41), c.pixelOf41) << c.ratio;
    EXPECT_EQ(scale.LineWidth(), c.lineWidth) << c.ratio;
  }
}

// 1.15, 1.45 and 1.7 are a hair below their values in binary: 540 units
// at 1.15 come out at 620.99999999999995, which is pixel 621.
TEST(ScreenScale, PutsAProductAHairBelowAWholePixelOnThatPixel) {
  const struct {
    double ratio;
    int pixelOf41;
    int pixelOf100;
    int pixelOf540;
    int pixelsIn540;
    int lineWidth;
  } cases[] = {{1.15, 47, 115, 621, 621, 1}, {1.45, 59, 145, 783, 783, 1}, {1.7, 69, 170, 918, 918, 2}};
  for (const auto& c : cases) {
    const ScreenScale scale(c.ratio);
    EXPECT_EQ(scale.PixelOf(41), c.pixelOf41) << c.ratio;
    EXPECT_EQ(scale.PixelOf(100), c.pixelOf100) << c.ratio;
    EXPECT_EQ(scale.PixelOf(540), c.pixelOf540) << c.ratio;
    EXPECT_EQ(scale.PixelsIn(540), c.pixelsIn540) << c.ratio;
    EXPECT_EQ(scale.LineWidth(), c.lineWidth) << c.ratio;
  }
}

// Enough units to cover every pixel of the client area, and no more.
TEST(ScreenScale, UnitsCoverTheClientArea) {
  const struct {
    int pixels;
    double ratio;
    int units;
  } cases[] = {{540, 1, 540}, {810, 1.5, 540}, {1080, 2, 540}, {675, 1.25, 540}, {1918, 1.5, 1279},
               {1917, 1.5, 1278}, {1, 1.5, 1}, {0, 1.5, 0}, {945, 1.75, 540}, {621, 1.15, 540},
               {115, 1.15, 100},  // 115 / 1.15 comes out a hair above 100
               {783, 1.45, 540}, {918, 1.7, 540}};
  for (const auto& c : cases) {
    const ScreenScale scale(c.ratio);
    EXPECT_EQ(scale.UnitsIn(c.pixels), c.units) << c.pixels << " at " << c.ratio;
    EXPECT_GE(scale.PixelsIn(scale.UnitsIn(c.pixels)), c.pixels) << c.pixels << " at " << c.ratio;
  }
}


// At 1.5 the grid's 31 lines all lie two rows thick where their rows in
// units fall (15 units apart: 22 or 23 pixels), not one or two rows by turns.
TEST(ScreenChart, GridLinesKeepOneThicknessAtEveryRatio) {
  for (const double ratio : {1.5, 2.0}) {
    const Image picture = PaintedAt(ratio, ReferenceCurve(30000), 30000);
    std::vector<int> expected;
    for (int y = 47; y <= 497; y += 15) {
      const int row = static_cast<int>(y * ratio);
      expected.insert(expected.end(), {row, row + 1});
    }
    EXPECT_EQ(BlackRows(picture), expected) << ratio;
  }
}

TEST(ScreenChart, TheFrameIsTwoPixelsWideAtRatioTwo) {
  const Image picture = PaintedAt(2, SeriesSlots{}, 0);
  for (const int inset : {0, 1}) {
    EXPECT_EQ(picture.PixelAt(82 + inset, 600), clBtnShadow);   // left
    EXPECT_EQ(picture.PixelAt(600, 82 + inset), clBtnShadow);   // top
    EXPECT_EQ(picture.PixelAt(996 + inset, 600), clBtnHighlight);  // right
    EXPECT_EQ(picture.PixelAt(600, 996 + inset), clBtnHighlight);  // bottom
  }
  EXPECT_EQ(picture.PixelAt(84, 600), clWindow);
  EXPECT_EQ(picture.PixelAt(995, 600), clWindow);
}

// Where the shadow and the highlight meet: the shadow takes the left band to
// its foot and the top band up to the right one; the highlight takes the
// right band from the top and the bottom band from the first unit after
// the left one. On green, to tell the highlight from the window colour.
TEST(ScreenChart, TheFramesCornersAreTheOnePixelFramesAtEveryRatio) {
  constexpr Color kGreen{0, 128, 0};
  const struct {
    double ratio;
    int x;
    int y;
    Color color;
  } cases[] = {
      {1, 41, 498, clBtnShadow},     {1, 42, 498, clBtnHighlight},  {1, 497, 41, clBtnShadow},
      {1, 498, 41, clBtnHighlight},  {1, 498, 498, clBtnHighlight}, {2, 83, 997, clBtnShadow},
      {2, 84, 997, clBtnHighlight},  {2, 84, 996, clBtnHighlight},  {2, 995, 83, clBtnShadow},
      {2, 996, 82, clBtnHighlight},  {2, 997, 997, clBtnHighlight}, {2, 84, 995, kGreen},
      {1.5, 62, 748, clBtnShadow},   {1.5, 63, 748, clBtnHighlight}, {1.5, 63, 746, kGreen},
  };
  for (const auto& c : cases) {
    const ScreenScale scale(c.ratio);
    Image picture(scale.PixelsIn(540), scale.PixelsIn(540), kGreen);
    RasterCanvas canvas(picture);
    PaintItem(OwnScene(PlotLayout(540, 540, 0), {}), PlotFrame{}, canvas, scale);
    EXPECT_EQ(picture.PixelAt(c.x, c.y), c.color) << c.x << "," << c.y << " at " << c.ratio;
  }
}

// The frame's bands lie inside the plot area's pixels and reach each of its
// edges, so margins drawn around it hide none of the frame and leave no gap.
TEST(ScreenChart, TheFrameBordersThePlotAreaOnScreen) {
  constexpr Color kBackground{0, 128, 0};  // neither the shadow nor the highlight
  for (const double ratio : {1.0, 1.25, 7.0 / 6, 1.5, 1.75, 2.0, 3.0}) {
    for (const auto& [width, height] : {std::pair{540, 540}, std::pair{801, 603}}) {
      const ScreenScale scale(ratio);
      Image picture(scale.PixelsIn(width), scale.PixelsIn(height), kBackground);
      RasterCanvas canvas(picture);
      PaintItem(OwnScene(PlotLayout(width, height, 0), {}), PlotFrame{}, canvas, scale);
      int left = picture.Width(), top = picture.Height(), right = -1, bottom = -1;
      for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
          if (picture.PixelAt(x, y) == kBackground) continue;
          left = std::min(left, x);
          top = std::min(top, y);
          right = std::max(right, x);
          bottom = std::max(bottom, y);
        }
      }
      EXPECT_EQ(PlotLayout(width, height, 0).PlotAreaOn(scale), (Rect{left, top, right + 1 - left, bottom + 1 - top}))
          << ratio << " " << width << "x" << height;
    }
  }
  EXPECT_EQ(PlotLayout(540, 540, 0).PlotAreaOn(ScreenScale(1)), PlotLayout(540, 540, 0).PlotArea());
}

// Counts the one-pixel lines drawn in each colour, and draws nothing.
class CountingCanvas final : public Canvas {
 public:
  std::map<std::uint32_t, long long> lines;

  void SetPenColor(Color color) override { pen_ = color; }
  void SetPenDash(const DashPattern&) override {}
  void SetPenWidth(int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override { ++lines[Image::WordOf(pen_)]; }
  void FillRect(const Rect&, Color) override {}
  void DrawText(int, int, int, const std::string&, Color, TextAnchor) override {}

 private:
  Color pen_;
};

CountingCanvas CountedPaint(double ratio, std::int32_t maxScore, const std::vector<ChartLine>& lines) {
  CountingCanvas canvas;
  const PlotLayout layout(540, 540, maxScore);
  PaintScene(OwnScene(layout, {SaveLines{"", lines}}), canvas, ScreenScale(ratio));
  return canvas;
}

// With a step of 0 every grid line lies on the zero line: it is drawn once,
// as thick as the scale's lines, however many lines the scale counts (two
// million for the largest), on every screen.
TEST(ChartScene, DrawsCoincidentGridLinesOnceAtEveryRatio) {
  for (const double ratio : {1.0, 1.5, 2.0}) {
    const long long width = ScreenScale(ratio).LineWidth();
    const struct {
      std::int32_t maxScore;
      long long rows;
    } cases[] = {{30000, 31}, {456000, 1}, {2147483647, 1}};
    for (const auto& c : cases) {
      EXPECT_EQ(CountedPaint(ratio, c.maxScore, {}).lines[Image::WordOf(clBlack)], c.rows * width)
          << c.maxScore << " at " << ratio;
    }
  }
}

// Without a positive scale there is nothing to divide a height by: no line
// is drawn on any screen, for an average of 0 (which would make 0 / 0) nor any other.
TEST(ChartScene, DrawsNoLineWithoutAPositiveScaleAtAnyRatio) {
  constexpr Color kBlue{0, 0, 200};
  SeriesSlots thousands;
  thousands.fill(1000);
  for (const double ratio : {1.0, 1.5, 2.0}) {
    for (const std::int32_t maxScore : {0, -5}) {
      CountingCanvas canvas = CountedPaint(ratio, maxScore, {AverageLine(thousands, kRed), AverageLine(SeriesSlots{}, kBlue)});
      EXPECT_EQ(canvas.lines[Image::WordOf(kRed)], 0) << maxScore << " at " << ratio;
      EXPECT_EQ(canvas.lines[Image::WordOf(kBlue)], 0) << maxScore << " at " << ratio;
      EXPECT_EQ(canvas.lines[Image::WordOf(clBlack)], ScreenScale(ratio).LineWidth()) << maxScore << " at " << ratio;
    }
  }
}

// Doubled, the one-unit picture would hold whole 2 x 2 blocks on even
// pixels only; the curve at ratio 2 starts its stamps on odd pixels too,
// and runs from the origin to the end of the plot area as at ratio 1.
TEST(ScreenChart, TheCurveIsPlacedAtTheScreensResolution) {
  const Image picture = PaintedAt(2, ReferenceCurve(30000), 30000);
  std::set<std::pair<int, int>> red;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.PixelAt(x, y) == kRed) red.insert({x, y});
    }
  }
  bool offTheDoubledGrid = false;
  for (const auto& [x, y] : red) offTheDoubledGrid |= !red.contains({x ^ 1, y}) || !red.contains({x, y ^ 1});
  EXPECT_TRUE(offTheDoubledGrid);
  EXPECT_TRUE(red.contains({84, 994}));  // near the origin, (41, 497) in units
  int rightmost = 0;
  for (const auto& point : red) rightmost = std::max(rightmost, point.first);
  EXPECT_EQ(rightmost, 2 * 499);  // the last point, 499 units, is left out but its neighbour's stamp reaches it
}

}  // namespace
