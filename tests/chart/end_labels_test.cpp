// The values at the lines' ends: which value each line ends in, and where
// the labels go so that none overlaps another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/end_labels.h"
#include "tests/support/chart_lines.h"

namespace {

// Axes of values 0 to 1000 on a zero line at y 1000, a unit a value.
const ChartAxes kAxes({0, 1000, 540, 1000}, 540, 1000);

std::vector<EndValue> Values(const std::vector<double>& values) {
  std::vector<EndValue> ends;
  for (const double value : values) ends.push_back({value, std::to_string(static_cast<int>(value)), kRed});
  return ends;
}

std::vector<int> Heights(const std::vector<EndLabel>& labels) {
  std::vector<int> heights;
  for (const EndLabel& label : labels) heights.push_back(label.at);
  return heights;
}

TEST(PlaceEndLabels, MovesLabelsApartWithinTheirRoomAndDropsTheLowestThatDoNotFit) {
  const struct {
    const char* name;
    std::vector<double> values;
    int top;
    int bottom;
    std::vector<int> heights;  // from the top down
  } cases[] = {
      {"far apart: at their values", {900, 100, 500}, 10, 990, {100, 500, 900}},
      {"two close: the lower moves down", {500, 495}, 10, 990, {500, 513}},
      {"three level: spread down", {500, 500, 500}, 10, 990, {500, 513, 526}},
      {"close at the bottom: moved up", {10, 5}, 10, 990, {977, 990}},
      {"close at the top: moved down", {1000, 999}, 10, 990, {10, 23}},
      {"more than fit: the lowest give way", {600, 590, 580, 570, 560, 550, 540, 530}, 400, 452,
       {400, 413, 426, 439, 452}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Heights(PlaceEndLabels(Values(c.values), kAxes, c.top, c.bottom, 13)), c.heights) << c.name;
  }
  // Those that give way are the lowest values, whatever order the lines come in.
  std::vector<std::string> kept;
  for (const EndLabel& label : PlaceEndLabels(Values({530, 600, 550, 590, 540, 580, 570, 560}), kAxes, 400, 452, 13)) {
    kept.push_back(label.text);
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"600", "590", "580", "570", "560"}));
}

// Two lines ending on one pixel (culture of 280 and 278 on a scale of
// 2,500) keep their values' order when their labels are moved apart.
TEST(PlaceEndLabels, KeepTheValuesOrderOfLinesEndingOnOnePixel) {
  const ChartAxes axes({0, 400, 540, 400}, 540, 2500);
  const std::vector<EndValue> values = {{278, "278", kRed}, {280, "280", kTeal}, {306, "306", kRed}};
  std::vector<std::string> texts;
  for (const EndLabel& label : PlaceEndLabels(values, axes, 10, 390, 13)) texts.push_back(label.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"306", "280", "278"}));
}

TEST(EndValues, AreEachLinesLastValueShownInTheClearLookAlone) {
  Figure figure;
  figure.look = PaintLook::Clear;
  figure.measure = MeasureOfKey("share");
  figure.scales = FittedScales{{15, 1}, {100, 10}, 5};  // a zoom to turns 5 to 15
  figure.items = {SaveLines{"game.SAV",
                            {{{{0, 10}, {10, 20}, {20, 30}}, kRed, "English"},  // past the zoom: its turn 10
                             {{{0, 40}}, kTeal, "Celts"}}},                     // before it: none
                  PlotFrame{}};
  const std::vector<EndValue> ends = EndValues(figure);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].text, "20%");
  EXPECT_EQ(ends[0].color, kRed);
  figure.look = PaintLook::ChartsOwn;
  EXPECT_TRUE(EndValues(figure).empty());
}

// A cut of the same game drawn under the whole of it: its lines stop early,
// and their values would stand far from their ends; the legend names them.
TEST(EndValues, LeaveASaveThatStopsEarlierToTheLegend) {
  Figure figure;
  figure.look = PaintLook::Clear;
  figure.measure = MeasureOfKey("turn");
  figure.scales = FittedScales{{260, 10}, {400, 50}};
  figure.items = {SaveLines{"game-60-turns.SAV", {{{{0, 10}, {60, 82}}, kTeal, "English, game-60-turns"}}},
                  SaveLines{"game-259-turns.SAV",
                            {{{{0, 10}, {258, 371}}, kTeal, "English, game-259-turns"},
                             {{{0, 10}, {248, 208}}, kRed, "Koreans, game-259-turns"}}},
                  SaveLines{"other-game.SAV", {{{{0, 10}, {258, 300}}, Color{0, 0, 200}, "Other"}}}, PlotFrame{}};
  std::vector<std::string> texts;
  for (const EndValue& end : EndValues(figure)) texts.push_back(end.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"371", "208", "300"}));
}

constexpr Color kSand{0xDD, 0xCC, 0x77};

// Each label in its line's colour, right of the plot; a colour the band
// would hide (black on a dark band) in the window's text colour instead.
TEST(PlaceMarginText, WritesEndLabelsInTheirLinesColourWhereTheBandShowsIt) {
  const PlotLayout layout(540, 540, 1000, 41, 41, 60);
  const TextWidth width = [](std::string_view label) { return 6 * static_cast<int>(label.size()); };
  const struct {
    Color band, shown, hidden;
  } cases[] = {{clBtnFace, clBlack, kSand}, {Color{0x35, 0x35, 0x35}, kSand, clBlack}};
  for (const auto& c : cases) {
    MarginText text;
    text.ends = {{100, "371", c.shown}, {200, "185", c.hidden}};
    std::vector<PlacedText> labels;
    for (const MarginItem& item : PlaceMarginText(text, layout, width, c.band).items) {
      if (const PlacedText* placed = std::get_if<PlacedText>(&item)) labels.push_back(*placed);
    }
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "371");
    EXPECT_EQ(labels[0].color, c.shown);
    EXPECT_EQ(labels[1].color, std::nullopt);
    EXPECT_GE(labels[0].box.left, layout.PlotArea().left + layout.PlotArea().width);
  }
}

}  // namespace
