#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/line_style.h"
#include "platform/drawing/canvas.h"

// One entry of a legend: the colour and dashes of a line drawn and whose it
// is; or, heading the entries of one save among several drawn, the save's name.
struct LegendEntry {
  Color color;
  std::string caption;  // the name of the player's civilisation, or the save's
  LineDash dash = LineDash::Solid;
  bool heading = false;

  friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};

// The legend's sizes, in the units of the band it is laid out in (pixels of
// a Win32 window at its DPI, units of a Qt window, ...).
struct LegendMetrics {
  int swatchWidth = 14;  // the line's colour, a short bar
  int swatchHeight = 3;
  int swatchGap = 4;     // between a swatch and its name
  int entryGap = 12;     // between one entry's name and the next entry's swatch
  int rowHeight = 13;    // a line of the band's text
  int rowGap = 2;        // between two rows
  int padding = 2;       // above the first row and below the last
};

// How wide a text is drawn, in the band's units.
using TextWidth = std::function<int(std::string_view)>;

// Where one entry goes: its swatch, and its name (cut short with "…" when
// even a row of its own is too narrow for it) in the box it is drawn in.
struct LegendPlace {
  Rect swatch;
  Rect nameBox;
  std::string name;

  friend bool operator==(const LegendPlace&, const LegendPlace&) = default;
};

struct LegendLayout {
  std::vector<LegendPlace> places;  // one per name, in the names' order
  int rows = 0;
  int height = 0;  // what the band needs: padding, rows and the gaps between them
};

// Lays out the names in reading order, a swatch before each, as many to a
// row as fit in bandWidth and then on further rows, so that every entry
// lies whole inside the band (x from 0 to bandWidth, y from 0 to height);
// a swatch wider than the band is cut to it. No names take no room. A name
// that `headings` marks starts a row of its own (the entries after it
// following on it) and has no swatch: its swatch is empty.
LegendLayout LayOutLegend(std::span<const std::string> names, int bandWidth, const LegendMetrics& metrics,
                          const TextWidth& width, const std::vector<bool>& headings = {});

// The longest start of text, cut at a character's boundary, that with "…"
// after it is at most maxWidth wide; text itself when it fits whole, "" when
// not even "…" fits.
std::string ElidedToWidth(const std::string& text, int maxWidth, const TextWidth& width);

// The text cut in its middle to at most maxWidth: as many characters of its
// start and of its end as fit, as many of each (the start one more), with
// "…" between them; text itself when it fits whole, "" when not even "…"
// fits. A folder's path keeps its root and its last folders so.
std::string MiddleElidedToWidth(const std::string& text, int maxWidth, const TextWidth& width);
