/*
 * Reads a whole number from the start of a text in two ways, one wrapping at 32 bits and one
 * refusing what does not fit. Both share one scan for sign and digits, so they differ only in
 * overflow.
 */
#include "chart/max_score_text.h"

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The sign and the digits that the memo's reading takes.
struct NumberText {
  bool negative = false;
  std::string_view digits;
};

NumberText NumberTextOf(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsSpace(text[at])) ++at;
  NumberText number;
  // At most one sign is taken; in "--5" the second stops the digits, and the number reads as 0.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number.negative = text[at++] == '-';
  const std::size_t first = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  number.digits = text.substr(first, at - first);
  return number;
}

}  // namespace

std::int32_t MaxScoreFromText(std::string_view text) {
  const NumberText number = NumberTextOf(text);
  std::uint32_t value = 0;  // unsigned, so that overflow wraps as the 32-bit original does
  for (const char digit : number.digits) value = value * 10 + static_cast<std::uint32_t>(digit - '0');
  if (number.negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> MaxScoreFromTextInRange(std::string_view text) {
  const NumberText number = NumberTextOf(text);
  // The negative side reaches one further, so "-2147483648" is accepted and "2147483648" is not.
  const std::int64_t limit = number.negative ? std::int64_t{INT32_MAX} + 1 : INT32_MAX;
  std::int64_t value = 0;
  for (const char digit : number.digits) {
    value = value * 10 + (digit - '0');
    // Checking after each digit keeps the 64-bit value from overflowing, however many digits
    // follow.
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(number.negative ? -value : value);
}
