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
  std::string noteFolder;  // the folder the note names, which gives way when the note is too long
  std::vector<LegendEntry> legend;
  Rect noteBox = {};
  std::vector<LegendPlace> places = {};  // one per entry of the legend

  friend bool operator==(const BandContent&, const BandContent&) = default;
};

// The note as shown `width` wide: the folder it names elided so that the
// names of files after it stay whole; a note too long even with none of the
// folder left is the front end's to cut at its end.
std::string NoteWithin(const BandContent& content, int width, const TextWidth& textWidth);
