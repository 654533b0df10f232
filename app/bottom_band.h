#pragma once

#include <string>
#include <vector>

#include "chart/legend_layout.h"

// What the bottom margin band shows, in its own colours and the window's
// font, clipped to the band: a note on a line of its own, then the legend,
// a short colour swatch and its caption for each line, wrapped onto as many
// rows as it needs. Both may be empty. Where each thing goes is worked out
// by the window, in units of the band's text area (its left edge over the
// plot area's), with the front end's text widths.
struct BandContent {
  std::string note;
  std::vector<LegendEntry> legend;
  Rect noteBox = {};
  std::vector<LegendPlace> places = {};  // one per entry of the legend

  friend bool operator==(const BandContent&, const BandContent&) = default;
};
