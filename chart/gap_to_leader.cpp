#include "chart/gap_to_leader.h"

#include <algorithm>
#include <optional>

namespace {

// The highest value among the lines that hold the turn, if any does.
std::optional<std::int32_t> LeadingValueAt(std::span<const RecordedLine> lines, std::size_t slot) {
  std::optional<std::int32_t> leading;
  for (const RecordedLine& line : lines) {
    if (line.held[slot]) leading = std::max(leading.value_or(line.values[slot]), line.values[slot]);
  }
  return leading;
}

}  // namespace

std::vector<PlottedLine> PlotGapsToLeader(std::span<const RecordedLine> lines, int) {
  std::vector<PlottedLine> plotted(lines.size());
  for (int turn = 0; turn <= kLastTurn; ++turn) {
    const auto slot = static_cast<std::size_t>(turn);
    const std::optional<std::int32_t> leading = LeadingValueAt(lines, slot);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (!lines[k].held[slot]) continue;
      // In 64 bits: two 32-bit values may lie 2^32 - 1 apart.
      const std::int64_t gap = std::int64_t{lines[k].values[slot]} - *leading;
      plotted[k].push_back({turn, static_cast<double>(gap)});
    }
  }
  return plotted;
}

std::string GapToLeaderTitle(RecordedValue value, int) { return ValueName(value) + ", gap to leader"; }
