// What both front ends' number dialogs show and take: the prompt with its
// range, and any typed text read for a whole number in the range, or the
// reason it is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/dialogs/dialogs.h"

namespace {

// The caller passes the question alone; the range is added after it in brackets.
TEST(NumberDialog, AsksWithTheRange) {
  EXPECT_EQ(NumberPrompt("Smooth over how many turns?", 2, 100), "Smooth over how many turns? (2-100)");
}

// Each text is read with the range 2 to 100, both ends included. Spaces and tabs around a number
// are ignored, and blank text gets a plain request instead of a quoted complaint. A number of
// thirty digits, too long for an int, is still refused as too large or too small by its sign, with
// its digits shown as typed.
TEST(NumberDialog, TakesAWholeNumberInTheRangeAndSaysWhyAnythingElseIsRefused) {
  const struct {
    const char* typed;
    std::optional<int> number;
    const char* refusal;
  } cases[] = {
      {"25", 25, ""},
      {"2", 2, ""},
      {"100", 100, ""},
      {" 12\t", 12, ""},
      {"101", std::nullopt, "101 is more than 100, the most it can be."},
      {"250", std::nullopt, "250 is more than 100, the most it can be."},
      {"1", std::nullopt, "1 is less than 2, the least it can be."},
      {"-5", std::nullopt, "-5 is less than 2, the least it can be."},
      {"123456789012345678901234567890", std::nullopt,
       "123456789012345678901234567890 is more than 100, the most it can be."},
      {"-123456789012345678901234567890", std::nullopt,
       "-123456789012345678901234567890 is less than 2, the least it can be."},
      {"", std::nullopt, "Type a whole number from 2 to 100."},
      {"  ", std::nullopt, "Type a whole number from 2 to 100."},
      {"2.5", std::nullopt, "'2.5' is not a whole number from 2 to 100."},
      {"12abc", std::nullopt, "'12abc' is not a whole number from 2 to 100."},
      {"ten", std::nullopt, "'ten' is not a whole number from 2 to 100."},
      {"-", std::nullopt, "'-' is not a whole number from 2 to 100."},
  };
  for (const auto& c : cases) {
    const TypedNumber read = ReadTypedNumber(c.typed, 2, 100);
    EXPECT_EQ(read.number, c.number) << c.typed;
    // Checked for accepted numbers as well, where the reason has to be empty.
    EXPECT_EQ(read.refusal, c.refusal) << c.typed;
  }
}

}  // namespace
