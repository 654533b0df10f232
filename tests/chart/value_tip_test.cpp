// The tip under the pointer: the turn, and each line that reaches it with its
// running average and its score there.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chart/value_tip.h"
#include "tests/support/chart_lines.h"
#include "tests/support/expected_picture.h"  // SeriesOf

namespace {

constexpr Color kRed{200, 0, 0};
constexpr Color kTeal{0x44, 0xAA, 0x99};

std::vector<std::string> Texts(const std::optional<ValueTip>& tip) {
  std::vector<std::string> rows;
  if (!tip) return rows;
  for (const TipRow& row : tip->rows) rows.push_back(row.name + " " + std::to_string(row.average) + " " + std::to_string(row.score));
  return rows;
}

// A line as the window shows it: the series' running average and its scores.
ShownLine Shown(Color color, const std::string& name, const SeriesSlots& series) {
  return {color, name, AverageLine(series, color).points, series};
}

TEST(ValueTipAt, NamesEachLineThatReachesTheTurnWithItsAverageAndScore) {
  // A game of 5 turns at 3000: its line sinks to turn 19 and ends at 20.
  const SeriesSlots shortGame = SeriesOf({0, 3000, 3000, 3000, 3000, 3000});
  // Slot i = 10 i: the average of turns 1..t is 5 (t + 1).
  SeriesSlots rising{};
  for (int i = 1; i <= 540; ++i) rising[static_cast<std::size_t>(i)] = 10 * i;
  const SeriesSlots falling = SeriesOf({0, 100, -2100});
  const std::vector<ShownLine> lines = {Shown(kRed, "English", shortGame), Shown(clBlack, "Rising", rising),
                                        Shown(kTeal, "Celts", falling), {kTeal, "nothing plotted", {}, {}}};
  const struct {
    std::int32_t turn;
    std::optional<std::vector<std::string>> rows;
  } cases[] = {
      {0, std::nullopt},
      {541, std::nullopt},
      {1, {{"English 3000.000000 3000", "Rising 10.000000 10", "Celts 100.000000 100"}}},
      {2, {{"English 3000.000000 3000", "Rising 15.000000 20", "Celts -1000.000000 -2100"}}},
      {10, {{"English 1500.000000 0", "Rising 55.000000 100", "Celts -200.000000 0"}}},
      {19, {{"English 789.473684 0", "Rising 100.000000 190", "Celts -105.263158 0"}}},
      {20, {{"Rising 105.000000 200"}}},
      {540, {{"Rising 2705.000000 5400"}}},
  };
  for (const auto& c : cases) {
    const std::optional<ValueTip> tip = ValueTipAt(c.turn, lines);
    ASSERT_EQ(tip.has_value(), c.rows.has_value()) << "turn " << c.turn;
    if (!tip) continue;
    EXPECT_EQ(tip->turn, c.turn);
    EXPECT_EQ(Texts(tip), *c.rows) << "turn " << c.turn;
  }
  EXPECT_EQ(ValueTipAt(1, lines)->rows[0].color, kRed);
  EXPECT_EQ(ValueTipAt(1, lines)->rows[2].color, kTeal);
  EXPECT_EQ(ValueTipAt(7, {}), (ValueTip{7, {}}));
}

TEST(TipText, ShowsTheTurnThenEachLinesRoundedAverageAndScoreGroupedInThousands) {
  const ValueTip tip{120,
                     {{kRed, "English", 1234.5, 1500},
                      {kTeal, "Celts", -999.4, -2100000},
                      {clBlack, "<Mod & \"Co\">", 2147483647, 2147483647}}};
  EXPECT_EQ(TipText(tip),
            "Turn 120\n"
            "English: average 1,235, score 1,500\n"
            "Celts: average -999, score -2,100,000\n"
            "<Mod & \"Co\">: average 2,147,483,647, score 2,147,483,647");
  EXPECT_EQ(TipRichText(tip),
            "<b>Turn 120</b>"
            "<br><span style=\"color:#c80000\">&#9632;</span> English: average 1,235, score 1,500"
            "<br><span style=\"color:#44aa99\">&#9632;</span> Celts: average -999, score -2,100,000"
            "<br><span style=\"color:#000000\">&#9632;</span> &lt;Mod &amp; &quot;Co&quot;&gt;: average "
            "2,147,483,647, score 2,147,483,647");
  EXPECT_EQ(TipText(ValueTip{3, {}}), "Turn 3");
}

}  // namespace
