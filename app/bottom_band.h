#pragma once

#include <string>
#include <vector>

#include "platform/drawing/color.h"

// One entry of the players' legend: the colour of a line drawn and whose it is.
struct LegendEntry {
  Color color;
  std::string caption;  // the name of the player's civilisation

  friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};

// What the bottom margin band shows, in its own colours and the window's
// font, clipped to the band: a note on a line of its own, then the legend,
// a short colour swatch and its caption for each line. Both may be empty.
struct BandContent {
  std::string note;
  std::vector<LegendEntry> legend;

  friend bool operator==(const BandContent&, const BandContent&) = default;
};
