/*
 * Checks how the chart's top score is chosen: the highest running average on the given lines,
 * rounded up to a multiple of 1000 from 1000 to 2147483000. One part passes whole series to
 * FitToSave, the other passes single values to MaxScoreAtOrAbove to test the rounding alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "chart/fit_to_save.h"
#include "chart/score_chart.h"
#include "tests/support/expected_picture.h"

namespace {

// Only a direction for std::nextafter, which then gives the very next double above a multiple.
constexpr double kUp = std::numeric_limits<double>::infinity();

// Slots from..to (both included) set to value, all others 0.
SeriesSlots Filled(int from, int to, std::int32_t value, SeriesSlots series = {}) {
  // Calls nest, the inner one filling first: 3000 in slot 1 and 3001 in slot 2 average 3000.5,
  // which fits 4000.
  for (int i = from; i <= to; ++i) series[static_cast<std::size_t>(i)] = value;
  return series;
}

// A zero in an early slot counts: 5000, 0, 9000 average 5000, 2500 and about 4667, so 5000 fits.
// Were the zero skipped, the average would reach 7000.
TEST(FitToSave, TakesTheHighestRunningAverageOnTheLineUpToAMultipleOf1000) {
  const struct {
    std::string name;
    SeriesSlots series;
    std::int32_t fitted;
  } cases[] = {
      {"all zero", {}, 1000},
      {"negative throughout", Filled(1, 540, -1000), 1000},
      {"an average of exactly 3000 stays", Filled(1, 5, 3000), 3000},
      {"half a point above 3000", Filled(2, 2, 3001, Filled(1, 1, 3000)), 4000},
      {"slot 0 is not on the line", Filled(0, 0, 900000), 1000},
      {"a zero slot below turn 20 pulls the average down", Filled(3, 3, 9000, Filled(1, 1, 5000)), 5000},
      {"a zero from turn 20 on ends the line", Filled(21, 540, 900000, Filled(1, 19, 2500)), 3000},
      {"the reference curve for 30000 ends above it", ReferenceCurve(30000), 31000},
      {"the reference curve for 1000", ReferenceCurve(1000), 2000},
      {"just above the last multiple below the top", Filled(1, 540, 2147482001), 2147483000},
      {"the largest multiple a score holds", Filled(1, 540, 2147483000), 2147483000},
      {"above it, no multiple fits: the largest one", Filled(1, 540, INT32_MAX), 2147483000},
  };
  for (const auto& c : cases) {
    const SeriesSlots* lines[] = {&c.series};
    EXPECT_EQ(FitToSave(lines), c.fitted) << c.name;
  }
}

TEST(FitToSave, FitsTheHighestOfSeveralLinesAndNothingWithoutOne) {
  const SeriesSlots low = Filled(1, 30, 1500);
  const SeriesSlots high = Filled(1, 30, 4200);
  const SeriesSlots below = Filled(1, 30, -4200);
  const SeriesSlots* lines[] = {&low, &high, &below};
  EXPECT_EQ(FitToSave(lines), 5000);
  // No lines give no value, unlike a line of zeros, which gives 1000.
  EXPECT_EQ(FitToSave({}), std::nullopt);
}

// Above 2147483000 the next multiple, 2147484000, would pass INT32_MAX, so the result stays below
// the value asked for.
TEST(MaxScoreAtOrAbove, RoundsUpToAPositiveMultipleOf1000ThatA32BitScoreHolds) {
  const struct {
    double highest;
    std::int32_t maxScore;
  } cases[] = {
      {-2147483648.0, 1000},
      {0, 1000},
      {999.5, 1000},
      {1000, 1000},
      {std::nextafter(1000.0, kUp), 2000},
      {std::nextafter(3000.0, 0.0), 3000},
      {3000, 3000},
      {3000.5, 4000},
      {std::nextafter(2147482000.0, kUp), 2147483000},
      {2147483000, 2147483000},
      {std::nextafter(2147483000.0, kUp), 2147483000},
      {2147483647, 2147483000},
  };
  for (const auto& c : cases) EXPECT_EQ(MaxScoreAtOrAbove(c.highest), c.maxScore) << std::to_string(c.highest);
}

}  // namespace
