/*
 * Prints a two-line complaint to standard error and gives back status 2, which CheckOneSave passes
 * on so that its caller can return it.
 */
#include "cli/usage_error.h"

#include <iostream>
#include <string>

namespace {

// "tallyscope-cli render" of "tallyscope-cli render [--max N] ...".
std::string_view FirstTwoWords(std::string_view text) {
  // Without a second space the inner find gives npos, and substr keeps the whole text.
  const std::size_t first = text.find(' ');
  return first == std::string_view::npos ? text : text.substr(0, text.find(' ', first + 1));
}

}  // namespace

int UsageError(std::string_view problem, std::string_view command) {
  std::cerr << "tallyscope-cli: " << problem << '\n' << "Try '" << FirstTwoWords(command) << " --help'.\n";
  return 2;
}

int CheckOneSave(std::span<const std::string_view> args, std::string_view command) {
  if (args.size() != 1) return UsageError(args.empty() ? "missing SAVE" : "too many arguments", command);
  if (args[0].starts_with("-")) return UsageError("unknown option '" + std::string(args[0]) + "'", command);
  return 0;
}
