/*
 * Holds the platform-neutral part of the dialogs: the wording of a number question, the reading of
 * its answer, and small dialog objects that pass their fields to a Dialogs implementation.
 * ReadTypedNumber trims the text, parses it and then checks the range, and gives either a number
 * or a refusal to show.
 */
#include "platform/dialogs/dialogs.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace {

std::string_view WithoutSurroundingSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // " 42 " has its first character at 1 and its last at 2, so 2 - 1 + 1 = 2 characters are kept.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

TypedNumber Refused(std::string refusal) { return {std::nullopt, std::move(refusal)}; }

}  // namespace

std::string NumberPrompt(const std::string& prompt, int lowest, int highest) {
  return prompt + " (" + std::to_string(lowest) + "-" + std::to_string(highest) + ")";
}

// A number beyond what 64 bits hold is read as the end of the range that
// its sign points to.
TypedNumber ReadTypedNumber(std::string_view typed, int lowest, int highest) {
  const std::string_view text = WithoutSurroundingSpaces(typed);
  const std::string range = "from " + std::to_string(lowest) + " to " + std::to_string(highest);
  if (text.empty()) return Refused("Type a whole number " + range + ".");
  std::int64_t number = 0;
  // Parsing stops at the first character that is no digit, so "12a" ends early and is refused. A
  // leading plus is refused too.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc::invalid_argument || end != text.data() + text.size()) {
    return Refused("'" + std::string(text) + "' is not a whole number " + range + ".");
  }
  const bool beyond = error == std::errc::result_out_of_range;
  // When the text is beyond 64 bits, number has not been set, so the sign decides instead.
  if (beyond ? text.front() != '-' : number > highest) {
    return Refused(std::string(text) + " is more than " + std::to_string(highest) + ", the most it can be.");
  }
  // A text still beyond here starts with a minus.
  if (beyond || number < lowest) {
    return Refused(std::string(text) + " is less than " + std::to_string(lowest) + ", the least it can be.");
  }
  return {static_cast<int>(number), ""};
}

void ShowExceptionBox(Dialogs& dialogs, const std::string& title, const std::exception& error) {
  dialogs.ShowError(title, std::string(error.what()) + ".");
}

std::optional<std::string> TOpenDialog::Execute(const std::string& fileName) {
  return dialogs_.ChooseFileToOpen(fileName, InitialDir, Filter);
}

bool TSaveDialog::Execute() {
  const std::optional<std::string> chosen = dialogs_.ChooseFileToSave(FileName, InitialDir, Filter);
  // The name chosen becomes the starting point of the next Execute.
  if (chosen) FileName = *chosen;
  return chosen.has_value();
}

std::optional<Color> TColorDialog::Execute(Color color) { return dialogs_.ChooseColor(color); }
