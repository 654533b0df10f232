/*
 * Plots a trailing mean of each line: PlotSmoothed picks the window of turns for each held turn,
 * and MeanHeld averages what is held inside it, so gaps shorten the divisor instead of counting as
 * zero.
 */
#include "chart/smoothed_values.h"

#include <algorithm>

namespace {

// The mean of the values held in turns first..last.
double MeanHeld(const RecordedLine& line, int first, int last) {
  double sum = 0;
  int count = 0;
  for (int turn = first; turn <= last; ++turn) {
    const auto slot = static_cast<std::size_t>(turn);
    if (!line.held[slot]) continue;
    sum += line.values[slot];
    ++count;
  }
  // The window must end on a held turn and not be empty, which takes turns of at least 1;
  // otherwise count would be 0.
  return sum / count;
}

}  // namespace

std::vector<PlottedLine> PlotSmoothed(std::span<const RecordedLine> lines, int turns) {
  std::vector<PlottedLine> plotted;
  for (const RecordedLine& line : lines) {
    PlottedLine& points = plotted.emplace_back();
    for (int turn = 0; turn <= kLastTurn; ++turn) {
      if (!line.held[static_cast<std::size_t>(turn)]) continue;
      // With 10 turns, turn 25 averages 16..25 and turn 4 only 1..4.
      const int first = turn == 0 ? 0 : std::max(1, turn - turns + 1);
      points.push_back({turn, MeanHeld(line, first, turn)});
    }
  }
  return plotted;
}

std::string SmoothedTitle(RecordedValue value, int turns) {
  return ValueName(value) + ", smoothed over " + std::to_string(turns) + " turns";
}
