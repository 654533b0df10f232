/*
 * Parses a decimal int and accepts it only when from_chars used up the whole text and the range
 * holds.
 */
#include "cli/whole_number.h"

#include <charconv>

std::optional<int> WholeNumberFromText(std::string_view text, int first, int last) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < first || number > last) return std::nullopt;
  return number;
}
