#pragma once

#include <optional>
#include <string>
#include <vector>

// What the window's program is started with: tallyscope [--follow DIR] [SAVE].
struct CommandLine {
  std::optional<std::string> save;          // opened at start, as a file manager asks
  std::optional<std::string> followFolder;  // followed from the start
  std::vector<std::string> problems;        // what was left out, a sentence each
};

// Reads the arguments that follow the program's name. "--follow DIR" and
// "--follow=DIR" name the folder to follow; the first other argument is the
// save, and any more are left out.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);
