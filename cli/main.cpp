// tallyscope-cli: the command-line companion of the Tallyscope window.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/binary_streams.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "cli/usage_error.h"
#include "program_info.h"

namespace {

// The program as called, which bad arguments before a command point to.
constexpr std::string_view kProgram = "tallyscope-cli";

// What the program's help says after the commands' usage.
constexpr std::string_view kAbout =
    "\n"
    "The command-line companion of Tallyscope, which charts the score history of\n"
    "saved games of Civilization III: Play the World.\n"
    "\n"
    "Commands:\n"
    "  render    draw the window's chart, with saves over it, as SVG or PNG\n"
    "  scores    list the per-turn scores of a save as CSV\n"
    "  history   list every player's score and culture in each turn of a save as CSV\n"
    "  standings rank the civilisations of a save by score at a turn, as CSV\n"
    "  explode   decompress a compressed save\n"
    "  help      show this help, or the help of COMMAND\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this help; after a command, that command's help\n"
    "  --version    show the version\n"
    "\n"
    "Exit status: 0 done, 1 failed, 2 bad arguments.\n";

// One row of the command table. The run function gets the arguments after the command's name and
// returns the exit status. The help is held by reference because kRenderHelp is built from
// function calls at start-up: its address can go into a constexpr table, its value could not.
struct Command {
  std::string_view name;
  int (*run)(Arguments);
  const CommandHelp& help;
};

// A command listed here can be run, has its help found and has its usage shown by ProgramHelp, in
// this order. The summary list in kAbout is separate text and has to be changed by hand along with
// it.
constexpr Command kCommands[] = {
    {"render", RunRender, kRenderHelp},
    {"scores", RunScores, kScoresHelp},
    {"history", RunHistory, kHistoryHelp},
    {"standings", RunStandings, kStandingsHelp},
    {"explode", RunExplode, kExplodeHelp},
};

// The program's help: each command's usage, then what the program does.
std::string ProgramHelp() {
  // "usage: " is seven characters wide, and each later line starts with seven spaces, so the
  // usages line up in one column.
  std::string help = "usage: ";
  for (const Command& command : kCommands) help += std::string(command.help.usage) + "\n       ";
  return help + "tallyscope-cli help [COMMAND]\n       tallyscope-cli --help | --version\n" + std::string(kAbout);
}

bool IsHelpOption(std::string_view argument) { return argument == "--help" || argument == "-h"; }

// Looks for an exact, case-sensitive match and gives a pointer into the static table, which nobody
// has to free, or nullptr for a name it doesn't hold.
const Command* FindCommand(std::string_view name) {
  const auto found = std::ranges::find(kCommands, name, &Command::name);
  return found == std::ranges::end(kCommands) ? nullptr : found;
}

int UnknownCommand(std::string_view name) { return UsageError("unknown command '" + std::string(name) + "'", kProgram); }

// Writes text to standard output; exit status 1, said, when it cannot be written.
int Print(std::string_view text) { return PrintToStandardOutput(text) ? 0 : 1; }

int PrintCommandHelp(const CommandHelp& help) {
  return Print("usage: " + std::string(help.usage) + "\n\n" + std::string(help.details));
}

// tallyscope-cli help [COMMAND]
int RunHelp(Arguments args) {
  if (args.empty()) return Print(ProgramHelp());
  if (args.size() > 1) return UsageError("too many arguments", kProgram);
  // The same lookup as main uses, so a wrong name gets the same message and status after "help" as
  // it does in the command's place.
  const Command* command = FindCommand(args[0]);
  return command ? PrintCommandHelp(command->help) : UnknownCommand(args[0]);
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before everything else because every path below may write to the standard streams.
  UseBinaryStandardStreams();
  // The views point into argv and skip the program's name. The vector has to outlive the Arguments
  // made from it below, which it does by lasting to the end of main.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("missing command", kProgram);
  if (IsHelpOption(args[0])) return Print(ProgramHelp());
  if (args[0] == "--version") return Print(std::string("tallyscope-cli ") + kVersion + "\n");
  // Drops the command's name, so a command counts from its own first argument: for "history
  // game.SAV" it gets just "game.SAV" as args[0]. The check for empty args above keeps subspan(1)
  // within bounds.
  const Arguments rest = Arguments(args).subspan(1);
  // "help" has no row in kCommands, so it has to be dealt with before the lookup.
  if (args[0] == "help") return RunHelp(rest);
  const Command* command = FindCommand(args[0]);
  if (!command) return UnknownCommand(args[0]);
  // A help option anywhere after the command wins before the command checks its arguments, even
  // where it stands as another option's value: "render --out -h" prints the help and draws
  // nothing.
  return std::ranges::any_of(rest, IsHelpOption) ? PrintCommandHelp(command->help) : command->run(rest);
}
