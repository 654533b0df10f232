#include "app/command_line.h"

#include <string_view>

namespace {

constexpr std::string_view kFollow = "--follow";

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument.starts_with(std::string(kFollow) + "=")) {
      line.followFolder = std::string(argument.substr(kFollow.size() + 1));
    } else if (argument == kFollow) {
      if (i + 1 == arguments.size()) {
        line.problems.push_back("--follow needs the folder to follow: tallyscope --follow DIR.");
      } else {
        line.followFolder = arguments[++i];
      }
    } else if (!line.save) {
      line.save = arguments[i];
    } else {
      line.problems.push_back("Only one save opens at start; '" + arguments[i] + "' is left out.");
    }
  }
  if (line.followFolder && line.followFolder->empty()) {
    line.followFolder.reset();
    line.problems.push_back("--follow needs the folder to follow: tallyscope --follow DIR.");
  }
  return line;
}
