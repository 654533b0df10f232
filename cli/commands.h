#pragma once

#include <span>
#include <string_view>

// Each command takes the arguments after its name and returns the exit status:
// 0 done, 1 failed, 2 bad arguments.
using Arguments = std::span<const std::string_view>;

// What `tallyscope-cli help COMMAND` prints: the usage line, then what the
// command does and its options.
struct CommandHelp {
  std::string_view usage;
  std::string_view details;
};

int RunRender(Arguments args);
int RunExplode(Arguments args);
int RunScores(Arguments args);
int RunHistory(Arguments args);
int RunStandings(Arguments args);

extern const CommandHelp kRenderHelp;
extern const CommandHelp kExplodeHelp;
extern const CommandHelp kScoresHelp;
extern const CommandHelp kHistoryHelp;
extern const CommandHelp kStandingsHelp;
