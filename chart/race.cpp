#include "chart/race.h"

#include <algorithm>

#include "chart/rank.h"

namespace {

// Counts the line's turn, at `place` or without a record, into its standing,
// which then tells where it stands at that turn. Its run in the lead (first
// alone) is kept in `leadSince` until a turn breaks it.
void CountTurn(RaceStanding& standing, const RecordedLine& line, std::int32_t turn, std::optional<int> place,
               bool leadsAlone) {
  standing.rank = place;
  if (!place) {
    standing.value.reset();
    standing.leadSince.reset();
    return;
  }
  standing.value = line.values[static_cast<std::size_t>(turn)];
  standing.lastTurn = turn;
  standing.bestRank = std::min(standing.bestRank.value_or(*place), *place);
  if (!leadsAlone) {
    standing.leadSince.reset();
    return;
  }
  ++standing.turnsInLead;
  if (!standing.leadSince) standing.leadSince = turn;
}

}  // namespace

std::vector<RaceStanding> RaceOver(std::span<const RecordedLine> lines, TurnRange turns) {
  std::vector<RaceStanding> standings(lines.size());
  for (std::int32_t turn = turns.first; turn <= turns.last; ++turn) {
    const std::vector<std::optional<int>> places = PlacesAt(lines, turn);
    const bool oneFirst = std::ranges::count(places, std::optional<int>(1)) == 1;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      CountTurn(standings[k], lines[k], turn, places[k], oneFirst && places[k] == 1);
    }
  }
  return standings;
}
