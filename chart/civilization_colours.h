#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/line_style.h"
#include "platform/drawing/color.h"

// How a line is drawn: its colour and its dashes.
struct LineStyle {
  Color color;
  LineDash dash = LineDash::Solid;

  friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

// The colours that the lines beside the picked one take: the players'
// palette, less its colour nearest the pick when the two can be mistaken
// for each other, so that nine lines, the picked one among them, differ in
// colour whatever is picked; the palette's colours that can be mistaken for
// the pick come last. The whole palette without a pick.
std::vector<Color> ColoursBeside(std::optional<Color> picked);

// The style of each civilisation's line, in the civilisations' order: the
// line at `pickedLine` (if any) in the picked colour, the others each in a
// colour of ColoursBeside that follows from its civilisation's name alone
// (one before the last two) as far as the others leave it free, so that a civilisation keeps its
// colour from one save of a game to the next. When every colour is taken,
// the next lines take them again with the next dashes.
std::vector<LineStyle> CivilizationLineStyles(std::span<const std::string> civilizations,
                                              std::optional<std::size_t> pickedLine, std::optional<Color> picked);
