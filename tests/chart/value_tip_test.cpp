// The tip under the pointer: the turn, and the lines there from the highest
// down, each with its rank and how far it is behind the one above.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chart/share_of_all.h"
#include "chart/value_tip.h"
#include "tests/support/chart_lines.h"
#include "tests/support/expected_picture.h"  // SeriesOf

namespace {

// Every turn from first to last held.
std::bitset<kScoreSlots> Held(int first, int last) {
  std::bitset<kScoreSlots> held;
  for (int turn = first; turn <= last; ++turn) held.set(static_cast<std::size_t>(turn));
  return held;
}

// A line of one value at every turn from 0 to its last.
ShownLine Level(const std::string& name, double value, int last, std::optional<std::int32_t> lastRecord = {}) {
  PlottedLine points;
  for (int turn = 0; turn <= last; ++turn) points.push_back({turn, value});
  return {kTeal, name, points, Held(0, last), lastRecord};
}

TEST(ValueTipAt, RanksTheLinesFromTheHighestDownWithTheGapToTheOneAbove) {
  const std::vector<ShownLine> lines = {Level("Celts", 186, 254, 254), Level("Mongols", 185, 258),
                                        Level("English", 371, 258), Level("Koreans", 185, 248, 248)};
  const struct {
    std::int32_t turn;
    const char* text;
  } cases[] = {
      {150,
       "Turn 150\nEnglish 371, 1st\nCelts 186, 2nd, 185 behind English\nMongols 185, 3rd, 1 behind Celts\n"
       "Koreans 185, 3rd, level with Mongols"},
      {250,
       "Turn 250\nEnglish 371, 1st\nCelts 186, 2nd, 185 behind English\nMongols 185, 3rd, 1 behind Celts\n"
       "Koreans (last record at turn 248)"},
      {258,
       "Turn 258\nEnglish 371, 1st\nMongols 185, 2nd, 186 behind English\nCelts (last record at turn 254)\n"
       "Koreans (last record at turn 248)"},
  };
  for (const auto& c : cases) {
    const std::optional<ValueTip> tip = ValueTipAt(c.turn, lines, DefaultMeasure());
    ASSERT_TRUE(tip) << c.turn;
    EXPECT_EQ(TipText(TipLines(*tip)), c.text) << c.turn;
  }
  EXPECT_FALSE(ValueTipAt(-1, lines, DefaultMeasure()));
  EXPECT_FALSE(ValueTipAt(541, lines, DefaultMeasure()));
}

// The chart's own line plots turns 1 to 19 of a save of 12 turns as zeros:
// the tip names none of the turns the save does not hold.
TEST(ValueTipAt, NamesOnlyTheTurnsTheSaveHolds) {
  const SeriesSlots twelveTurns = SeriesOf({0, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20});
  ShownLine line{kRed, "English", AverageLine(twelveTurns, kRed).points, Held(0, 12)};
  EXPECT_EQ(TipText(TipLines(*ValueTipAt(12, {&line, 1}, DefaultMeasure()))), "Turn 12\nEnglish 20");  // alone: no rank
  EXPECT_EQ(TipText(TipLines(*ValueTipAt(15, {&line, 1}, DefaultMeasure()))), "Turn 15");
}

// A share's values read as percentages and their differences as
// percentage points.
TEST(TipText, LabelsTheValuesAsTheMeasureDoesAndEscapesTheRichText) {
  const Measure& share = *MeasureOfKey("share");
  const std::vector<ShownLine> lines = {Level("<Mod & \"Co\">", 62.5, 10), Level("English", 37.5, 10)};
  const std::vector<TipLine> tip = TipLines(*ValueTipAt(10, lines, share));
  EXPECT_EQ(TipText(tip), "Turn 10\n<Mod & \"Co\"> 62.5%, 1st\nEnglish 37.5%, 2nd, 25 points behind <Mod & \"Co\">");
  EXPECT_EQ(TipRichText(tip),
            "<b>Turn 10</b>"
            "<br><span style=\"color:#44aa99\">&#9632;</span> &lt;Mod &amp; &quot;Co&quot;&gt; 62.5%, 1st"
            "<br><span style=\"color:#44aa99\">&#9632;</span> English 37.5%, 2nd, 25 points behind &lt;Mod &amp; "
            "&quot;Co&quot;&gt;");
  EXPECT_EQ(TipText(TipLines(*ValueTipAt(3, {}, share))), "Turn 3");
}

}  // namespace
