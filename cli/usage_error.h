#pragma once

#include <span>
#include <string_view>

// Reports bad arguments as git does: the problem on one line, then where the
// help is ("Try 'tallyscope-cli render --help'."), both on standard error.
// `command` is the command as called, "tallyscope-cli render", or the
// program's name alone for the program itself; only its first two words
// count, so that the command's usage line names it as well. Returns exit
// status 2.
int UsageError(std::string_view problem, std::string_view command);

// Checks that the arguments name one SAVE and no option: 0 when they do,
// else the usage error's exit status, reported.
int CheckOneSave(std::span<const std::string_view> args, std::string_view command);
