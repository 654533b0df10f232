/*
 * Copies each line's held values unchanged into points, skipping turns without a record.
 */
#include "chart/turn_by_turn.h"

std::vector<PlottedLine> PlotTurnByTurn(std::span<const RecordedLine> lines, int) {
  std::vector<PlottedLine> plotted;
  for (const RecordedLine& line : lines) {
    // Added even for a line that holds nothing, so that plotted line k stays recorded line k.
    PlottedLine& points = plotted.emplace_back();
    for (int turn = 0; turn <= kLastTurn; ++turn) {
      const auto slot = static_cast<std::size_t>(turn);
      if (line.held[slot]) points.push_back({turn, static_cast<double>(line.values[slot])});
    }
  }
  return plotted;
}

std::string TurnByTurnTitle(RecordedValue value, int) { return ValueName(value) + ", turn by turn"; }
