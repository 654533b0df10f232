#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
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

// The styles of the civilisations of one figure, given save by save, so
// that a civilisation keeps one style across the saves drawn, the views and
// the fit, and two civilisations never share one.
class CivilizationStyles {
 public:
  // The style of each of a save's civilisations, in the save's order. A
  // civilisation met in an earlier save keeps its style. A new one takes the
  // picked colour at `pickedLine` (if any); each other new one a colour of
  // ColoursBeside that follows from its name alone (one before the last
  // two) as far as the others leave it free, so that a civilisation keeps
  // its colour from one save of a game to the next whatever order a save
  // lists it in. When every colour is taken, the next civilisations take
  // them again with the next dashes.
  std::vector<LineStyle> StylesOf(std::span<const std::string> civilizations, std::optional<std::size_t> pickedLine,
                                  std::optional<Color> picked);

 private:
  const LineStyle* Given(const std::string& civilization) const;
  bool Taken(const LineStyle& style) const;
  // The first style in `colours`, from the one at `wish` on, that no
  // civilisation has: in the fewest dashes that leave one free.
  LineStyle FreeStyle(const std::vector<Color>& colours, std::size_t wish) const;

  std::vector<std::pair<std::string, LineStyle>> given_;
};
