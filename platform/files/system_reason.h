#pragma once

#include <string>
#include <system_error>

// The system's words for an error, as a sentence's end: without the full
// stop and line end that some systems put after them.
std::string ReasonText(const std::error_code& error);

// The words for the C library's error number (errno).
std::string ReasonOfErrno(int number);

// The text without the full stop, blanks and line ends at its end.
std::string WithoutFullStop(std::string text);

#ifdef _WIN32
// The words for a Windows error code (GetLastError).
std::string ReasonOfWindowsError(unsigned long error);
#endif
