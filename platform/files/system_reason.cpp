/*
 * Gives the system's words for error codes, trimmed by WithoutFullStop so that a caller can end
 * the sentence itself.
 */
#include "platform/files/system_reason.h"

#include <cstring>

std::string WithoutFullStop(std::string text) {
  // Endings come combined: "denied.\r\n" loses three characters.
  while (!text.empty() && (text.back() == '.' || text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

std::string ReasonText(const std::error_code& error) { return WithoutFullStop(error.message()); }

std::string ReasonOfErrno(int number) { return WithoutFullStop(std::strerror(number)); }
