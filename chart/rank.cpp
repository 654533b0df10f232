/*
 * Ranks lines by counting, for each holder of a turn, the holders with a strictly higher value,
 * and puts places into words. PlotRanks asks PlacesAt turn by turn and keeps the line order, so
 * index k means the same line throughout.
 */
#include "chart/rank.h"

#include <algorithm>
#include <cmath>

// The turn indexes the slots directly, so it must lie from 0 to kLastTurn.
std::vector<std::optional<int>> PlacesAt(std::span<const RecordedLine> lines, std::int32_t turn) {
  const auto slot = static_cast<std::size_t>(turn);
  std::vector<std::optional<int>> places;
  for (const RecordedLine& line : lines) {
    if (!line.held[slot]) {
      places.emplace_back();
      continue;
    }
    // Values 9, 9 and 5 have 0, 0 and 2 lines ahead, which gives places 1, 1 and 3.
    const auto ahead = std::ranges::count_if(
        lines, [&](const RecordedLine& other) { return other.held[slot] && other.values[slot] > line.values[slot]; });
    places.push_back(1 + static_cast<int>(ahead));
  }
  return places;
}

std::vector<PlottedLine> PlotRanks(std::span<const RecordedLine> lines, int) {
  std::vector<PlottedLine> plotted(lines.size());
  for (int turn = 0; turn <= kLastTurn; ++turn) {
    const std::vector<std::optional<int>> places = PlacesAt(lines, turn);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (places[k]) plotted[k].push_back({turn, static_cast<double>(*places[k])});
    }
  }
  return plotted;
}

std::string RankLabel(double value) {
  const long place = std::lround(value);
  return place < 1 ? std::string() : Ordinal(static_cast<int>(place));
}

std::string PlacesLabel(double value) {
  const long places = std::lround(value);
  return std::to_string(places) + (places == 1 ? " place" : " places");
}

std::string RankTitle(RecordedValue value, int) { return ValueName(value) + ", rank"; }

std::string Ordinal(int number) {
  const int lastTwo = number % 100;
  const int last = number % 10;
  // 11 to 13 are tested before the last digit: 112 gives "112th", 121 gives "121st".
  const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return std::to_string(number) + suffix;
}
