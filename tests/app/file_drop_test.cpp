// Save files dropped on the window, and the colours a drop draws them in.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/file_drop.h"
#include "chart/player_palette.h"
#include "tests/support/chart_window_fixture.h"
#include "tests/support/implode_encoder.h"

namespace {

TEST_F(ChartWindowTest, DroppedSavesAreDrawnOverTheChartEachInItsOwnColour) {
  Start();
  const std::vector<std::int32_t> first = RisingScores(100, 1000, 150);
  const std::vector<std::int32_t> second = RisingScores(60, 3000, 400);
  window->OnFilesDropped(
      {Save("first.SAV", SaveImage(first)), Save("second.SAV", ImplodeCompress(SaveImage(second), 4))});
  view.RunEventLoop();
  EXPECT_TRUE(dialogs.fileQuestions.empty());
  EXPECT_TRUE(dialogs.colorQuestions.empty());
  // Over the reference curve, in black, neither save is drawn in black.
  const Color firstColor = PlayerLineColor(0);
  const Color next = PlayerLineColor(1);
  ExpectPicture(ExpectedPicture(540, 540)
                    .Repainted(ReferenceCurve(30000), 30000, clBlack)
                    .PaintedOver(SeriesOf(first), 30000, firstColor)
                    .PaintedOver(SeriesOf(second), 30000, next)
                    .Picture());
  EXPECT_EQ(Margins().legend, (std::vector<LegendEntry>{{firstColor, "first.SAV"}, {next, "second.SAV"}}));
  EXPECT_EQ(Document().SaveColor, next);  // a repaint keeps the last save's colour
  EXPECT_EQ(Document().SaveFile, folder.File("second.SAV"));
}

TEST(DropColors, TheCurrentColourFirstThenThePalettesOthers) {
  const Color p0 = PlayerLineColor(0), p1 = PlayerLineColor(1), p2 = PlayerLineColor(2);
  const struct {
    Color current;
    std::size_t count;
    std::vector<Color> colors;
  } cases[] = {
      {kRed, 0, {}},
      {kRed, 1, {kRed}},
      {kRed, 3, {kRed, p0, p1}},
      {p0, 3, {p0, p1, p2}},  // the current colour is not used twice
      {p1, 3, {p1, p0, p2}},
  };
  for (const auto& c : cases) EXPECT_EQ(DropColors(c.current, c.count), c.colors) << c.count;
  const std::vector<Color> many = DropColors(kRed, 12);  // past the palette's end it starts again
  EXPECT_EQ(many[10], p0);
  // Over the reference curve, whose colour is the current one, no save takes it.
  EXPECT_EQ(DropColors(kRed, 2, true), (std::vector<Color>{p0, p1}));
  EXPECT_EQ(DropColors(p0, 2, true), (std::vector<Color>{p1, p2}));
}

}  // namespace
