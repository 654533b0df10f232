#pragma once

#include <optional>
#include <string>
#include <vector>

// What the window's program is started with: tallyscope [--follow DIR] [SAVE],
// or tallyscope --help | --version, which print and open no window. An
// option of another name is a usage error, which opens no window either.
struct CommandLine {
  enum class Request { Window, Help, Version, UsageError };
  Request request = Request::Window;

  std::optional<std::string> save;          // opened at start, as a file manager asks
  std::optional<std::string> followFolder;  // followed from the start
  std::vector<std::string> problems;        // what was left out, a sentence each; the usage error's one
};

// Reads the arguments that follow the program's name. "--help" (or "-h") and
// "--version" ask for the usage or the version in place of the window;
// "--follow DIR" and "--follow=DIR" name the folder to follow; the first
// other argument is the save, and any more are left out. Any other argument
// that starts with "-" is an unknown option: a save of such a name is given
// as "./-name".
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// What --help prints: the usage, naming --follow, and what the program does.
std::string WindowProgramHelp();
// The help as a message box shows it, in a proportional font where spaces
// cannot line columns up: each option on a line of its own and its words
// after a tab on the lines below, the usage's lines after a tab as well.
std::string WindowProgramHelpInTabs();
// What a usage error says: the problem, then the usage ("tallyscope: unknown
// option '--bogus'", "usage: ...").
std::string WindowProgramUsageError(const CommandLine& line);
// What --version prints: "tallyscope 0.2.0" and a line break.
std::string WindowProgramVersion();
