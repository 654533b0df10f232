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

// The same with standard output going to `output`, a file or a device such
// as /dev/full; `output` in the result stays empty.
CliRun RunCliWithOutputTo(const std::string& arguments, const std::string& output);

std::string Quoted(const std::string& path);
