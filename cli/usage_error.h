#pragma once

#include <string_view>

// Reports bad arguments: the problem on one line, then the command's usage
// line, both on standard error. Returns exit status 2.
int UsageError(std::string_view problem, std::string_view usage);
