// tallyscope-cli history: every entry of a save's turn records as CSV.
#include <string>

#include "cli/commands.h"
#include "cli/csv_field.h"
#include "cli/save_loading.h"
#include "cli/standard_output.h"
#include "cli/usage_error.h"

namespace {

// Both the help text and the bad-argument message from CheckOneSave take the usage from this one
// constant, so the two stay alike.
constexpr std::string_view kHistoryUsage = "tallyscope-cli history SAVE";

}  // namespace

// main.cpp's command table binds a reference to this object. A const at namespace scope is private
// to its source file unless an extern declaration comes first, so the header that declares it has
// to stay included.
const CommandHelp kHistoryHelp = {
    kHistoryUsage,
    "Reads SAVE, compressed or not, as the window's Open command does and writes\n"
    "every player's score in each turn record of its history section to standard\n"
    "output as CSV: a header line \"turn,player,score,civilization,culture\", then one\n"
    "line per entry the record keeps (its first 32), records in order from turn 0\n"
    "and entries in the record's order. A record without entries gives no line.\n"
    "The civilization is the name of the player's civilisation as the save gives\n"
    "it (\"English\"), or \"Player N\" where it gives none, in UTF-8, in quotes\n"
    "when it holds a comma, a quote or a line break. The culture is the culture\n"
    "the civilisation has accumulated by that turn.\n"
    "A damaged save (a compressed one whose stream ends early or is damaged, or\n"
    "one that ends inside its history) gives the records before the damage; a\n"
    "line on standard error then says that it is damaged.\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this help\n"
    "\n"
    "Exit status: 0 listed, 1 SAVE cannot be read, is not a save or is damaged,\n"
    "2 bad arguments.\n"};

int RunHistory(Arguments args) {
  // A nonzero result is the exit status to hand back; 0 lets the command go on, and only then is
  // args[0] read.
  if (const int bad = CheckOneSave(args, kHistoryUsage)) return bad;

  const std::string path(args[0]);
  const std::optional<LoadedSave> save = LoadSaveOrSayWhy(path);
  if (!save) return 1;
  std::string csv = "turn,player,score,civilization,culture\n";
  // The turn is the record's index, so a record without entries leaves a gap and doesn't shift
  // later turns: with record 3 empty, the lines go from turn 2 to turn 4.
  for (std::size_t turn = 0; turn < save->records.size(); ++turn) {
    for (const HistoryEntry& entry : save->records[turn]) {
      // Only the name passes through CsvField, because the other fields are plain numbers that
      // need no quotes. The order of the fields has to match the header line above.
      csv += std::to_string(turn) + ',' + std::to_string(entry.A) + ',' + std::to_string(entry.C) + ',' +
             CsvField(save->names.Of(entry.A)) + ',' + std::to_string(entry.D) + '\n';
    }
  }
  // The result is kept instead of returned at once, so that a damaged save is still reported when
  // the output could not be written. Either problem alone makes the exit status 1.
  const bool printed = PrintToStandardOutput(csv);
  if (save->result.damaged) SayDamaged(save->result, path);
  return printed && !save->result.damaged ? 0 : 1;
}
