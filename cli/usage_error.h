#pragma once

#include <span>
#include <string_view>

// Reports bad arguments: the problem on one line, then the command's usage
// line, both on standard error. Returns exit status 2.
int UsageError(std::string_view problem, std::string_view usage);

// Checks that the arguments name one SAVE and no option: 0 when they do,
// else the usage error's exit status, reported.
int CheckOneSave(std::span<const std::string_view> args, std::string_view usage);
