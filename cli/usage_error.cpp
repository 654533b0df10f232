#include "cli/usage_error.h"

#include <iostream>
#include <string>

int UsageError(std::string_view problem, std::string_view usage) {
  std::cerr << "tallyscope-cli: " << problem << '\n' << "usage: " << usage << '\n';
  return 2;
}

int CheckOneSave(std::span<const std::string_view> args, std::string_view usage) {
  if (args.size() != 1) return UsageError(args.empty() ? "missing SAVE" : "too many arguments", usage);
  if (args[0].starts_with("-")) return UsageError("unknown option '" + std::string(args[0]) + "'", usage);
  return 0;
}
