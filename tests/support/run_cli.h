#pragma once

// Runs tallyscope-cli as its own process.

#include <string>

struct CliRun {
  int exitStatus;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs the command line with `arguments`, given as the shell would take
// them: words separated by spaces, quoted in '...' (quote paths with Quoted).
CliRun RunCli(const std::string& arguments);

std::string Quoted(const std::string& path);
