#include "tests/support/run_cli.h"

#include "tests/support/test_files.h"

#ifdef _WIN32
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>
#else
#include <sys/wait.h>

#include <cstdlib>
#endif

namespace {

#ifdef _WIN32

// The words of `arguments`, split and unquoted as the shell does for the
// quoting that RunCli takes.
std::vector<std::string> ShellWords(const std::string& arguments) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool inQuotes = false;
  for (const char c : arguments) {
    if (inQuotes) {
      if (c == '\'') {
        inQuotes = false;
      } else {
        word += c;
      }
    } else if (c == '\'') {
      inQuotes = inWord = true;
    } else if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// One argument of a Windows command line, quoted so that the C run-time of
// the program started reads it back unchanged: in double quotes, with the
// backslashes before a double quote (or before the closing one) doubled.
std::string CommandLineArgument(const std::string& word) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + '"';
}

// A file to pass to the program started as its standard output or error.
HANDLE InheritableFile(const std::string& path) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path);
  return file;
}

int Run(const std::string& arguments, const std::string& output, const std::string& errors) {
  std::string commandLine = CommandLineArgument(TALLYSCOPE_CLI);
  for (const std::string& word : ShellWords(arguments)) commandLine += " " + CommandLineArgument(word);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = InheritableFile(output);
  startup.hStdError = InheritableFile(errors);
  PROCESS_INFORMATION process{};
  // Wine, busy with other test programs, now and then fails to start one:
  // a start is tried a few times, and a start that never comes says why.
  BOOL started = FALSE;
  for (int tries = 0; tries < 3 && !started; ++tries) {
    if (tries > 0) Sleep(500);
    started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                             &process);
  }
  const DWORD startError = GetLastError();
  CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);
  if (!started) throw std::runtime_error("cannot start " + commandLine + ": error " + std::to_string(startError));
  DWORD status = 0;
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

#else

int Run(const std::string& arguments, const std::string& output, const std::string& errors) {
  const std::string command =
      Quoted(TALLYSCOPE_CLI) + " " + arguments + " >" + Quoted(output) + " 2>" + Quoted(errors);
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

}  // namespace

CliRun RunCliWithOutputTo(const std::string& arguments, const std::string& output) {
  const TempDir dir;
  const std::string errors = dir.File("errors.txt");
  const int status = Run(arguments, output, errors);
  const Bytes err = ReadBytes(errors);
  return {status, "", std::string(err.begin(), err.end())};
}

CliRun RunCli(const std::string& arguments) {
  const TempDir dir;
  const std::string output = dir.File("output.txt");
  const std::string errors = dir.File("errors.txt");
  const int status = Run(arguments, output, errors);
  const Bytes out = ReadBytes(output);
  const Bytes err = ReadBytes(errors);
  return {status, std::string(out.begin(), out.end()), std::string(err.begin(), err.end())};
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }
