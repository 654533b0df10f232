#include "platform/fitting_size.h"

#include <gtest/gtest.h>

// A caption 7 units wide for each size step: the largest size that fits,
// the size given when the caption fits at once, and the smallest size when
// nothing fits.
TEST(FittingSizeTest, TakesTheLargestSizeThatFitsDownToTheSmallest) {
  const auto widthAt = [](int size) { return 7 * size; };
  EXPECT_EQ(LargestFittingSize(13, 1, 200, widthAt), 13);
  EXPECT_EQ(LargestFittingSize(13, 1, 70, widthAt), 10);
  EXPECT_EQ(LargestFittingSize(13, 1, 69, widthAt), 9);
  EXPECT_EQ(LargestFittingSize(13, 2, 3, widthAt), 2);
}
