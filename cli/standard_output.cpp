/*
 * Writes a whole text through C stdio, flushes it and reports a failure on standard error.
 */
#include "cli/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "platform/files/system_reason.h"

bool PrintToStandardOutput(std::string_view text) {
  // Text still held by std::cout would otherwise come out after this text.
  std::cout.flush();
  // Cleared so that a reason left by an earlier call isn't reported for this one.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
  if (written) return true;
  // Copied at once, as writing to std::cerr may change errno.
  const int failure = errno;
  std::cerr << "tallyscope-cli: Cannot write to standard output"
            << (failure ? ": " + ReasonOfErrno(failure) : std::string()) << ".\n";
  return false;
}
