#pragma once

#include <string_view>

// Writes text to standard output and flushes it. When it cannot be written
// (a full disk, say), says so on standard error with the system's reason
// and returns false.
bool PrintToStandardOutput(std::string_view text);
