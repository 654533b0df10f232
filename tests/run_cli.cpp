/*
 * Runs the command-line program through the shell, with its output and errors sent to temporary
 * files, and returns its exit code and both texts.
 */
#include "tests/run_cli.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/test_files.h"

CliRun RunCli(const std::string& arguments) {
  const TempDir dir;
  const std::string output = dir.File("output.txt");
  const std::string errors = dir.File("errors.txt");
  const std::string command =
      Quoted(TALLYSCOPE_CLI) + " " + arguments + " >" + Quoted(output) + " 2>" + Quoted(errors);
  const int status = std::system(command.c_str());
  const Bytes out = ReadBytes(output);
  const Bytes err = ReadBytes(errors);
  // A status other than a normal exit becomes -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(out.begin(), out.end()),
          std::string(err.begin(), err.end())};
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }
