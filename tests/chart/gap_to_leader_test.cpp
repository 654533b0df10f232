// The gap to the leader: each line's value minus the highest that turn, for
// any 32-bit values, and how the axis labels and titles it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chart/gap_to_leader.h"
#include "tests/support/chart_lines.h"

namespace {

// Recorded lines go through PlotGapsToLeader and come back as points of turn and gap, compared
// with the gaps written out in each case; the second test checks the text shown for such gaps.
TEST(GapsToLeader, PutTheLeaderOnZeroAndTheOthersBelow) {
  // The leader is found anew each turn among the lines that hold it: 5, 6 and 1 at turn 0 give -1,
  // 0 and -5. A line gets no point at a turn it doesn't hold.
  const struct {
    const char* name;
    std::vector<RecordedLine> lines;
    std::vector<PlottedLine> gaps;
  } cases[] = {
      {"a single line leads throughout", {HeldFrom(0, {0, 7, 3})}, {{{0, 0}, {1, 0}, {2, 0}}}},
      {"the lead changes hands",
       {HeldFrom(0, {5, 9}), HeldFrom(0, {6, 2}), HeldFrom(0, {1, 1})},
       {{{0, -1}, {1, 0}}, {{0, 0}, {1, -7}}, {{0, -5}, {1, -8}}}},
      {"two share the lead", {HeldFrom(0, {10}), HeldFrom(0, {10}), HeldFrom(0, {4})}, {{{0, 0}}, {{0, 0}}, {{0, -6}}}},
      // The leader's records end at turn 0: the one left leads from turn 1.
      {"the leader drops out", {HeldFrom(0, {9}), HeldFrom(0, {5, 5})}, {{{0, 0}}, {{0, -4}, {1, 0}}}},
      {"a line that comes in late, ahead", {HeldFrom(0, {3, 3}), HeldFrom(1, {8})}, {{{0, 0}, {1, -5}}, {{1, 0}}}},
      {"below zero", {HeldFrom(0, {-10}), HeldFrom(0, {-25})}, {{{0, 0}}, {{0, -15}}}},
      {"the widest gap of 32 bits",
       {HeldFrom(0, {INT32_MAX}), HeldFrom(0, {INT32_MIN})},
       {{{0, 0}}, {{0, -4294967295.0}}}},
      {"everyone at the lowest value", {HeldFrom(0, {INT32_MIN}), HeldFrom(0, {INT32_MIN})}, {{{0, 0}}, {{0, 0}}}},
      {"a line that holds no turn", {HeldFrom(0, {3}), RecordedLine{}}, {{{0, 0}}, {}}},
      {"no line", {}, {}},
  };
  // Exact equality works because a double holds these whole numbers unrounded, even -2147483648 -
  // 2147483647 = -4294967295, which would overflow in 32 bits.
  for (const auto& c : cases) EXPECT_EQ(PlotGapsToLeader(c.lines, 0), c.gaps) << c.name;
}

TEST(GapsToLeader, ReadAsWholeNumbersUnderTheirValuesName) {
  // The last value is the widest gap from the test above, so its label needs three commas.
  const std::pair<double, const char*> labels[] = {
      {0, "0"}, {-15, "-15"}, {-1500, "-1,500"}, {-4294967295.0, "-4,294,967,295"}};
  for (const auto& [value, label] : labels) EXPECT_EQ(WholeNumberLabel(value), label);
  EXPECT_EQ(GapToLeaderTitle(RecordedValue::Score, 0), "Score, gap to leader");
  EXPECT_EQ(GapToLeaderTitle(RecordedValue::Culture, 0), "Culture, gap to leader");
}

}  // namespace
