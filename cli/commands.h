#pragma once

#include <span>
#include <string_view>

// Each command takes the arguments after its name and returns the exit status:
// 0 done, 1 failed, 2 bad arguments.
using Arguments = std::span<const std::string_view>;

int RunRender(Arguments args);
int RunExplode(Arguments args);
int RunScores(Arguments args);
