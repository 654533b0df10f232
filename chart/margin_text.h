#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "chart/chart_axes.h"
#include "chart/legend_layout.h"
#include "chart/plot_layout.h"
#include "platform/drawing/canvas.h"

// Between a score label's end and the plot area's left edge, in units.
inline constexpr int kLabelGap = 4;

// The value at a line's end, in the line's colour, in the right margin at
// the height of the line's last point shown (moved up or down so that no
// two overlap).
struct EndLabel {
  std::int32_t at = 0;  // the y of its middle
  std::string text;
  Color color;

  friend bool operator==(const EndLabel&, const EndLabel&) = default;
};

// What the margins say, in units of the client area: the value axis' title
// in the top band over the plot's left edge, the score labels right-aligned
// a little left of the plot at the height of their grid line, the turn
// labels centred under their turn, the band's note on a line of its own, and
// the legend's entries in the bottom band, each swatch and name where the
// legend's layout put them.
struct MarginText {
  std::string title;              // what the lines plot; empty in the chart's own picture
  // Where the title goes when the top band holds something else (the
  // window's controls); by default along the band from the plot's left edge.
  std::optional<Rect> titleBox;
  std::vector<AxisLabel> scores;  // at: the y of the mark
  std::vector<AxisLabel> turns;   // at: the x of the mark
  std::string race;  // the race in one line, cut short to its box
  Rect raceBox;
  std::string note;
  Rect noteBox;
  std::vector<LegendEntry> legend;
  std::vector<LegendPlace> places;  // one per entry, in the client area
  std::vector<EndLabel> ends;
  // A line of text in the font of the canvas drawn on, in units: the height
  // of the axis labels' boxes.
  int textHeight = 13;

  bool Empty() const {
    return title.empty() && scores.empty() && turns.empty() && race.empty() && note.empty() && legend.empty() &&
           ends.empty();
  }
  friend bool operator==(const MarginText&, const MarginText&) = default;
};

// A piece of the margins' text in its box, on one line centred upright in
// the box and aligned across it as `align` says.
enum class TextAlign { Left, Center, Right };
struct PlacedText {
  Rect box;
  std::string text;
  TextAlign align = TextAlign::Left;
  std::optional<Color> color = {};  // the text colour: the window's where none is given

  friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

struct PlacedSwatch {
  Rect box;
  Color color;

  friend bool operator==(const PlacedSwatch&, const PlacedSwatch&) = default;
};

// A box filled in the text colour under a swatch that would be lost on the
// band (a dark colour on a dark theme's band): the swatch's outline, a unit
// wide on every side.
struct PlacedOutline {
  Rect box;

  friend bool operator==(const PlacedOutline&, const PlacedOutline&) = default;
};

// Everything drawn over the margins, in units of the client area, as any
// canvas draws it in its text colour: what a front end shows and what a
// saved chart carries alike. While there are score labels, they stand in
// for the form's own captions of the scale (MaxScore's and the zero's),
// which are hidden.
using MarginItem = std::variant<PlacedText, PlacedSwatch, PlacedOutline>;
struct MarginPicture {
  std::vector<MarginItem> items;  // drawn in this order
  bool scaleCaptionsShown = true;

  friend bool operator==(const MarginPicture&, const MarginPicture&) = default;
};

// The band's note cut to maxWidth, its clauses (parted by " - ") in the
// order of what matters most: the first clause (what is followed) keeps its
// start and its end, cut in its middle to what the others leave it but to
// no less than half the room, and the note is cut at its end.
std::string NoteWithin(const std::string& note, int maxWidth, const TextWidth& width);

// The race line cut to maxWidth: its last clauses (parted by "; ") go
// first, whole, and a first clause too wide alone is cut at its end.
std::string RaceWithin(const std::string& race, int maxWidth, const TextWidth& width);

// The margins' text laid out around the layout's plot area, the title and
// the note cut short to their boxes with the canvas's text widths, each
// swatch of a dashed line in the pieces its dashes draw, and outlined where
// it would be lost on a band of that colour.
MarginPicture PlaceMarginText(const MarginText& text, const PlotLayout& layout, const TextWidth& width,
                              Color band = clBtnFace);
