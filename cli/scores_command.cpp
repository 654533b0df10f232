// tallyscope-cli scores: a save's per-turn scores as CSV.
#include <string>

#include "cli/commands.h"
#include "cli/save_loading.h"
#include "cli/standard_output.h"
#include "cli/usage_error.h"

namespace {

// Shown by the help and by CheckOneSave's message alike.
constexpr std::string_view kScoresUsage = "tallyscope-cli scores SAVE";

}  // namespace

const CommandHelp kScoresHelp = {
    kScoresUsage,
    "Reads SAVE, compressed or not, as the window's Open command does and writes\n"
    "the score of each turn record of its history section to standard output as\n"
    "CSV: a header line \"turn,score\", then one line per record, turn 0 first.\n"
    "A damaged save (a compressed one whose stream ends early or is damaged, or\n"
    "one that ends inside its history) gives the records before the damage; a\n"
    "line on standard error then says that it is damaged.\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this help\n"
    "\n"
    "Exit status: 0 listed, 1 SAVE cannot be read, is not a save or is damaged,\n"
    "2 bad arguments.\n"};

int RunScores(Arguments args) {
  // Anything but 0 is already the exit status, the problem having been dealt with in CheckOneSave.
  if (const int bad = CheckOneSave(args, kScoresUsage)) return bad;

  const std::string path(args[0]);
  const std::optional<LoadedSave> save = LoadSaveOrSayWhy(path);
  if (!save) return 1;
  std::string csv = "turn,score\n";
  // The bound is the number of records read and not the length of series.score, so a save damaged
  // after 100 records lists turns 0 to 99 and nothing beyond them.
  for (int i = 0; i < save->result.recordsRead; ++i) {
    csv += std::to_string(i) + ',' + std::to_string(save->series.score[i]) + '\n';
  }
  // The lines that could be read go out first and the damage is said after them. The status is 1
  // even when those lines were printed in full.
  const bool printed = PrintToStandardOutput(csv);
  if (save->result.damaged) SayDamaged(save->result, path);
  return printed && !save->result.damaged ? 0 : 1;
}
