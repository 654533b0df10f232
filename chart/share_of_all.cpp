/*
 * Turns recorded values into percentages of each turn's total, and words percentages, their
 * differences and the title. PlotShares goes turn by turn across the lines, since a turn's total
 * must be complete before any share of it is known.
 */
#include "chart/share_of_all.h"

#include <cmath>
#include <cstdio>

#include "chart/round_scale.h"

std::vector<PlottedLine> PlotShares(std::span<const RecordedLine> lines, int) {
  std::vector<PlottedLine> plotted(lines.size());
  for (int turn = 0; turn <= kLastTurn; ++turn) {
    const auto slot = static_cast<std::size_t>(turn);
    double total = 0;
    for (const RecordedLine& line : lines) total += line.held[slot] ? line.values[slot] : 0;
    if (!(total > 0)) continue;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].held[slot]) plotted[k].push_back({turn, 100.0 * lines[k].values[slot] / total});
    }
  }
  return plotted;
}

std::string ShareLabel(double value) {
  // Rounding comes before the whole-number test, so 39.96 becomes 400 tenths and reads "40%", not
  // "40.0%".
  const double tenths = std::round(value * 10);
  if (std::fmod(tenths, 10) == 0) return WithThousands(std::llround(tenths / 10)) + "%";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", tenths / 10);
  return text;
}

std::string SharePoints(double value) {
  const std::string share = ShareLabel(value);
  // The singular is chosen on the rounded text, so 1.04 also reads "1 point".
  return share.substr(0, share.size() - 1) + (share == "1%" ? " point" : " points");
}

std::string ShareTitle(RecordedValue value, int) {
  return value == RecordedValue::Score ? "Share of all scores, %" : "Share of all culture, %";
}
