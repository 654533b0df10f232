/*
 * Turns the standings RaceOver works out into one line of text. RaceLine pairs each standing with
 * a name, parts the players with a place at the last turn from those without, sorts the first
 * group by place and joins the clauses its helpers write. Both groups hold pointers into
 * `runners`, which must therefore stay unchanged while they are in use.
 */
#include "chart/race_line.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "chart/race.h"
#include "chart/round_scale.h"
#include "chart/save_lines.h"
#include "save/history/player_series.h"

namespace {

struct Runner {
  std::string name;
  RaceStanding standing;
};

std::vector<Runner> RunnersOf(const LoadedSave& save, RecordedValue value, TurnRange turns) {
  std::vector<RecordedLine> lines;
  for (const PlayerSeries& player : save.players) lines.push_back(RecordedValues(player.Recorded, value));
  const std::vector<RaceStanding> standings = RaceOver(lines, turns);
  const std::vector<std::string> names = PlayerNames(save.players, save.names);
  std::vector<Runner> runners;
  // Pairs by index: names and standings must both keep the order of save.players.
  for (std::size_t k = 0; k < standings.size(); ++k) runners.push_back({names[k], standings[k]});
  return runners;
}

// "English lead since turn 10" ("throughout" where they lead from the first
// turn shown, after the game's first), or "English and Mongols level at the top".
std::string LeadText(const std::vector<const Runner*>& ranked, TurnRange turns) {
  std::vector<std::string> first;
  for (const Runner* runner : ranked) {
    if (runner->standing.rank == 1) first.push_back(runner->name);
  }
  // A single runner at rank 1 is first alone, so RaceOver has set its leadSince; the sort by rank
  // has put it in front.
  if (first.size() == 1) {
    const Runner& leader = *ranked.front();
    const std::int32_t since = *leader.standing.leadSince;
    // A range of turns 10 to 50 led from turn 10 gives "throughout"; one that starts at turn 0
    // gives "since turn 0".
    if (since == turns.first && since > 0) return leader.name + " lead throughout";
    return leader.name + " lead since turn " + std::to_string(since);
  }
  std::string names;
  for (std::size_t k = 0; k < first.size(); ++k) {
    // Three names are joined as "A, B and C", two as "A and B".
    names += (k == 0 ? "" : k + 1 == first.size() ? " and " : ", ") + first[k];
  }
  return names + " level at the top";
}

// "Mongols 185 (186 behind)".
std::string StandingText(const Runner& runner, const Runner& leader) {
  const std::int64_t value = *runner.standing.value;
  std::string text = runner.name + " " + WithThousands(value);
  // Taken in 64 bits, as the difference of two 32-bit values may not fit in 32.
  const std::int64_t behind = std::int64_t{*leader.standing.value} - value;
  if (&runner != &leader && behind > 0) text += " (" + WithThousands(behind) + " behind)";
  return text;
}

// "out: Koreans (turn 248), Celts (254)", those who dropped out first first.
std::string OutText(std::vector<const Runner*> out) {
  // Players with no turn in the range sort first, as -1, and the loop then skips them.
  std::ranges::stable_sort(out, {}, [](const Runner* runner) { return runner->standing.lastTurn.value_or(-1); });
  std::string text;
  for (const Runner* runner : out) {
    if (!runner->standing.lastTurn) continue;
    text += text.empty() ? "out: " + runner->name + " (turn " : ", " + runner->name + " (";
    text += std::to_string(*runner->standing.lastTurn) + ")";
  }
  return text;
}

}  // namespace

std::string RaceLine(const LoadedSave& save, RecordedValue value, TurnRange turns) {
  if (save.players.size() < 2) return {};
  const std::vector<Runner> runners = RunnersOf(save, value, turns);
  std::vector<const Runner*> ranked;
  std::vector<const Runner*> out;
  for (const Runner& runner : runners) (runner.standing.rank ? ranked : out).push_back(&runner);
  if (ranked.empty()) return {};
  // Stable, so players who share a place stay in the save's order.
  std::ranges::stable_sort(ranked, {}, [](const Runner* runner) { return *runner->standing.rank; });
  std::string line = LeadText(ranked, turns) + "; at turn " + std::to_string(turns.last) + " ";
  line += StandingText(*ranked.front(), *ranked.front());
  if (ranked.size() > 1) line += ", " + StandingText(*ranked[1], *ranked.front());
  // From three ranked players on; with two, the second is already the last.
  if (ranked.size() > 2) line += ", last " + StandingText(*ranked.back(), *ranked.front());
  const std::string outText = OutText(out);
  return outText.empty() ? line : line + "; " + outText;
}
