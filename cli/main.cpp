// tallyscope-cli: the command-line companion of the Tallyscope window.
#include <string>
#include <string_view>
#include <vector>

#include "cli/binary_streams.h"
#include "cli/commands.h"
#include "cli/usage_error.h"

namespace {

constexpr std::string_view kUsage =
    "tallyscope-cli render [--max N] [--size WxH] [--out FILE] [SAVE[=COLOUR]]...\n"
    "       tallyscope-cli scores SAVE\n"
    "       tallyscope-cli explode IN OUT";

struct Command {
  std::string_view name;
  int (*run)(Arguments);
};

constexpr Command kCommands[] = {
    {"render", RunRender},
    {"explode", RunExplode},
    {"scores", RunScores},
};

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("missing command", kUsage);
  for (const Command& command : kCommands) {
    if (args[0] == command.name) return command.run(Arguments(args).subspan(1));
  }
  return UsageError("unknown command '" + std::string(args[0]) + "'", kUsage);
}
