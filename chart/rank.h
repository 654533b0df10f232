#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/measure.h"

// Each line's place at the turn among the lines that hold it, by their
// values: 1 for the highest; lines of the same value share a place, and the
// places they take are skipped after them (1, 1, 3). Nothing for a line that
// does not hold the turn.
std::vector<std::optional<int>> PlacesAt(std::span<const RecordedLine> lines, std::int32_t turn);

// Each line's place, as PlacesAt gives it, at each turn it holds.
std::vector<PlottedLine> PlotRanks(std::span<const RecordedLine> lines, int parameter);

// A place as the axis and the tip show it: "1st", "2nd"; nothing for a
// value below the first place (the top of a rank's axis).
std::string RankLabel(double value);

// How far apart two places are: "1 place", "3 places".
std::string PlacesLabel(double value);

// "Culture, rank".
std::string RankTitle(RecordedValue value, int parameter);

// "1st", "2nd", "3rd", "4th", "11th", "22nd".
std::string Ordinal(int number);
