// tallyscope-cli standings: where each civilisation of a save stands at a
// turn, as CSV.
#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "chart/race.h"
#include "chart/save_lines.h"
#include "cli/commands.h"
#include "cli/csv_field.h"
#include "cli/save_loading.h"
#include "cli/standard_output.h"
#include "cli/usage_error.h"
#include "cli/whole_number.h"
#include "save/history/player_series.h"

namespace {

constexpr std::string_view kStandingsUsage = "tallyscope-cli standings [--turn N] SAVE";
// The columns have to stay in the order in which StandingsRows joins its fields; nothing else ties
// the two together.
constexpr std::string_view kStandingsHeader =
    "rank,player,civilization,score,culture,last_turn,lead_since,turns_in_lead,best_rank\n";

// What the arguments ask for. An empty path means that no SAVE has been seen yet, which
// ReadOptions relies on to find both a missing and a second one.
struct StandingsOptions {
  std::string path;
  std::optional<int> turn;  // none: the save's last turn
};

// "N", a turn from 0 to 540, as the turn asked for.
bool ReadTurn(std::string_view text, StandingsOptions& options, std::string& problem) {
  // This checks only the widest range a save can have. Whether this save holds the turn is checked
  // in RunStandings after loading, and gives status 1 where a bad number gives 2.
  options.turn = WholeNumberFromText(text, 0, kLastTurn);
  if (!options.turn) {
    problem = "invalid turn '" + std::string(text) + "': expected a whole number from 0 to " +
              std::to_string(kLastTurn);
  }
  return options.turn.has_value();
}

// Reads the options into `options`; on a problem, says what it is in `problem`.
bool ReadOptions(Arguments args, StandingsOptions& options, std::string& problem) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view argument = args[i];
    // Matching the bare name or the name with "=" keeps longer words out: "--turns" falls through
    // to the unknown options.
    if (argument == "--turn" || argument.starts_with("--turn=")) {
      const bool valueFollows = argument == "--turn";
      if (valueFollows && i + 1 == args.size()) {
        problem = "option --turn needs a value";
        return false;
      }
      // The ++i steps over the value, so that in "--turn 120 game.SAV" the 120 isn't taken for the
      // path on the next pass. In "--turn=120" the "=" is at index 6 and the value starts at 7.
      // When the option is repeated, the last one counts.
      if (!ReadTurn(valueFollows ? args[++i] : argument.substr(argument.find('=') + 1), options, problem)) return false;
    } else if (argument.starts_with("-")) {
      problem = "unknown option '" + std::string(argument) + "'";
      return false;
    } else if (!options.path.empty()) {
      problem = "too many arguments";
      return false;
    } else {
      options.path = argument;
    }
  }
  if (options.path.empty()) problem = "missing SAVE";
  // An empty problem stands for success, so the caller has to pass in an empty string.
  return problem.empty();
}

// The players' lines of one value, in the players' order.
std::vector<RecordedLine> PlayersLines(const LoadedSave& save, RecordedValue value) {
  std::vector<RecordedLine> lines;
  // Gives exactly one line per player, without leaving out any, because StandingsRows uses the
  // same index for the standings, the names and the players.
  for (const PlayerSeries& player : save.players) lines.push_back(RecordedValues(player.Recorded, value));
  return lines;
}

// The order of the rows: the civilisations ranked at the turn, by rank,
// then the others, the latest last record first; players in their order
// where these are the same.
std::vector<std::size_t> RowOrder(const std::vector<RaceStanding>& standings) {
  // Indices are sorted and not the standings themselves, so that each row can still find its
  // player and name.
  std::vector<std::size_t> order(standings.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto key = [&](std::size_t k) {
    const RaceStanding& standing = standings[k];
    // The first number puts ranked players before the others. Negating the last turn puts the
    // latest first: last turns of 248 and 100 give (1, -248) and (1, -100), and a player with no
    // last turn gives (1, 1), which comes after them all.
    return standing.rank ? std::pair(0, *standing.rank) : std::pair(1, -standing.lastTurn.value_or(-1));
  };
  // The sort has to be stable: players who share rank 1 both have the key (0, 1), and only
  // stability keeps them in the players' order.
  std::ranges::stable_sort(order, {}, key);
  return order;
}

// A number, or an empty field for none.
std::string Field(std::optional<std::int64_t> number) { return number ? std::to_string(*number) : std::string(); }

// A line per player, as the help says.
std::string StandingsRows(const LoadedSave& save, std::int32_t turn) {
  // The race ends at the turn asked for and not at the save's last, so turns in the lead, best
  // rank and last turn take no account of later records.
  const std::vector<RaceStanding> standings = RaceOver(PlayersLines(save, RecordedValue::Score), {0, turn});
  const std::vector<std::string> names = PlayerNames(save.players, save.names);
  std::string csv;
  for (const std::size_t k : RowOrder(standings)) {
    const RaceStanding& standing = standings[k];
    const RecordedSeries& recorded = save.players[k].Recorded;
    // The culture is read only for a player ranked at the turn; for the others the field stays
    // empty, as their score does, instead of showing a number for a turn they have no record of.
    const std::optional<std::int32_t> culture =
        standing.rank ? std::optional(recorded.culture[static_cast<std::size_t>(turn)]) : std::nullopt;
    // Field leaves nothing between the commas for a missing value, so every row keeps its nine
    // columns. Only the name can need quotes.
    csv += Field(standing.rank) + ',' + std::to_string(save.players[k].Player) + ',' + CsvField(names[k]) + ',' +
           Field(standing.value) + ',' + Field(culture) + ',' + Field(standing.lastTurn) + ',' +
           Field(standing.leadSince) + ',' + std::to_string(standing.turnsInLead) + ',' + Field(standing.bestRank) +
           '\n';
  }
  return csv;
}

}  // namespace

const CommandHelp kStandingsHelp = {
    kStandingsUsage,
    "Reads SAVE, compressed or not, as the window's Open command does and writes\n"
    "where each civilisation stands in the race for the score at the save's last\n"
    "turn, or at turn N, to standard output as CSV: a header line\n"
    "\"rank,player,civilization,score,culture,last_turn,lead_since,turns_in_lead,best_rank\",\n"
    "then one line per player of the history, the highest score first.\n"
    "\n"
    "  rank           the place by score at the turn: 1 for the highest; equal\n"
    "                 scores share a place, and the places after them skip as\n"
    "                 many (1, 1, 3)\n"
    "  player         the player's number in the history's entries\n"
    "  civilization   the name of the player's civilisation, as the history\n"
    "                 command gives it\n"
    "  score          the score at the turn\n"
    "  culture        the culture accumulated by the turn\n"
    "  last_turn      the player's last turn with a record, up to the turn\n"
    "  lead_since     for the player that leads at the turn: the turn since which\n"
    "                 it has led at every turn, without a break\n"
    "  turns_in_lead  how many turns, from turn 0 to the turn, the player led\n"
    "  best_rank      the player's best place from turn 0 to the turn\n"
    "\n"
    "A player leads where it is first alone: players level at the top share\n"
    "first place, but none of them leads (at turn 0, where every score is 0,\n"
    "every player is first and none leads). A player without a record of the turn (whose records ended before it) has no\n"
    "rank, score, culture or lead_since there; such players come after the\n"
    "ranked ones, the latest last_turn first. Players of the same place keep the\n"
    "order of their numbers.\n"
    "A damaged save (a compressed one whose stream ends early or is damaged, or\n"
    "one that ends inside its history) gives the standings of the turns before\n"
    "the damage; a line on standard error then says that it is damaged.\n"
    "\n"
    "Options:\n"
    "  --turn N     the standings at turn N, from 0 to the save's last turn\n"
    "               (default: its last turn)\n"
    "  -h, --help   show this help\n"
    "\n"
    "Exit status: 0 listed, 1 SAVE cannot be read, is not a save, is damaged or\n"
    "does not hold turn N, 2 bad arguments.\n"};

int RunStandings(Arguments args) {
  StandingsOptions options;
  std::string problem;
  // The arguments are checked in full before the save is opened, so a bad option is reported even
  // when the file can't be read.
  if (!ReadOptions(args, options, problem)) return UsageError(problem, kStandingsUsage);

  const std::optional<LoadedSave> save = LoadSaveOrSayWhy(options.path);
  if (!save) return 1;
  // Records count from turn 0, so the last turn held is one less than this: 259 records hold turns
  // 0 to 258, which makes --turn 258 valid and 259 too late.
  const int turnsHeld = save->result.recordsRead;
  if (options.turn && *options.turn >= turnsHeld) {
    SayTurnsHeld(options.path, turnsHeld);
    // Said here too, since damage may be why the save ends before the turn asked for.
    if (save->result.damaged) SayDamaged(save->result, options.path);
    return 1;
  }
  std::string csv(kStandingsHeader);
  // A save with no records gives the header line alone; without this check the default turn would
  // be -1, which StandingsRows can't use as an index. A turn given with --turn has already been
  // found to lie below turnsHeld.
  if (turnsHeld > 0) csv += StandingsRows(*save, options.turn.value_or(turnsHeld - 1));
  const bool printed = PrintToStandardOutput(csv);
  if (save->result.damaged) SayDamaged(save->result, options.path);
  // Status 0 needs both a complete write and an undamaged save, though the standings of a damaged
  // one have been printed by now.
  return printed && !save->result.damaged ? 0 : 1;
}
