#pragma once

#include <optional>
#include <string_view>

// The whole number the text is, from first to last; nothing when the text
// is anything else (a sign alone, spaces, digits followed by others).
std::optional<int> WholeNumberFromText(std::string_view text, int first, int last);
