/*
 * Turns the program's arguments into a CommandLine and composes the help, usage and version texts.
 * One pass over the arguments either returns at once, for help, version or an unknown option, or
 * gathers the save, the folder and the problems that still let the window open. Both forms of the
 * help come from the same strings.
 */
#include "app/command_line.h"

#include <sstream>
#include <string_view>

#include "program_info.h"

namespace {

constexpr std::string_view kFollow = "--follow";

constexpr std::string_view kUsage =
    "usage: tallyscope [--follow DIR] [SAVE]\n"
    "       tallyscope --help | --version\n";

constexpr std::string_view kAbout =
    "\n"
    "Charts the score history of saved games of Civilization III: Play the World\n"
    "in a window: File > Open Civ III Save draws a save's running average score,\n"
    "turn by turn, over the chart.\n"
    "\n"
    "  SAVE            open this save at start\n"
    "  --follow DIR    follow the folder DIR from the start: each save written\n"
    "                  there is drawn once the game has finished writing it\n"
    "  -h, --help      show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "tallyscope-cli draws the same chart as a file and lists a save's scores.\n";

}  // namespace

std::string WindowProgramHelp() { return std::string(kUsage) + std::string(kAbout); }

// Reads the layout back from the plain help's spacing, so a change to the indents in kUsage or
// kAbout changes which branch a line takes.
std::string WindowProgramHelpInTabs() {
  std::istringstream lines(WindowProgramHelp());
  std::string shown;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t text = line.find_first_not_of(' ');
    // The double space after an option's name ends it: in "  SAVE            open this save at
    // start", text is 2 and gap is 6, which gives "SAVE", a line break, a tab and the description.
    const std::size_t gap = text == std::string::npos ? text : line.find("  ", text);
    if (line.starts_with("usage: ")) {
      shown += "usage:\t" + line.substr(7);
    } else if (text == std::string::npos || text == 0) {
      shown += line;
    } else if (text > 2 || gap == std::string::npos) {  // the usage's or a description's next line
      shown += "\t" + line.substr(text);
    } else {  // an option, then its description
      shown += line.substr(text, gap - text) + "\n\t" + line.substr(line.find_first_not_of(' ', gap));
    }
    shown += '\n';
  }
  return shown;
}

// Needs at least one problem in the line, since front() of an empty vector is undefined;
// ReadCommandLine puts one in with each UsageError.
std::string WindowProgramUsageError(const CommandLine& line) {
  return "tallyscope: " + line.problems.front() + "\n" + std::string(kUsage);
}

std::string WindowProgramVersion() { return "tallyscope " + std::string(kVersion) + "\n"; }

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A fresh result drops whatever save, folder or problems came earlier.
    if (argument == "--help" || argument == "-h") return {CommandLine::Request::Help, {}, {}, {}};
    if (argument == "--version") return {CommandLine::Request::Version, {}, {}, {}};
    if (argument.starts_with(std::string(kFollow) + "=")) {
      line.followFolder = std::string(argument.substr(kFollow.size() + 1));
    } else if (argument == kFollow) {
      if (i + 1 == arguments.size()) {
        line.problems.push_back("--follow needs the folder to follow: tallyscope --follow DIR.");
      } else {
        // Steps over the folder's name so that the loop does not take it for the save.
        line.followFolder = arguments[++i];
      }
    } else if (argument.starts_with("-")) {
      return {CommandLine::Request::UsageError, {}, {}, {"unknown option '" + arguments[i] + "'"}};
    } else if (!line.save) {
      line.save = arguments[i];
    } else {
      line.problems.push_back("Only one save opens at start; '" + arguments[i] + "' is left out.");
    }
  }
  // Catches "--follow=" and an empty argument after "--follow" alike, so a folder that is set is
  // never empty.
  if (line.followFolder && line.followFolder->empty()) {
    line.followFolder.reset();
    line.problems.push_back("--follow needs the folder to follow: tallyscope --follow DIR.");
  }
  return line;
}
