#pragma once

#include <memory>
#include <string>

#include "chart/chart_scene.h"
#include "chart/legend_layout.h"

// The text of the canvas a figure is laid out for: how wide a text is drawn
// and how high a line of it is, in units.
struct TextMetrics {
  TextWidth width;
  int lineHeight = 13;
};

// The text measurements of the font that charts written to files (and
// `tallyscope-cli render`) carry their labels in.
TextMetrics FileTextMetrics();

// Lays the figure out on a client area of width x height units, with the
// text measurements of the canvas that will draw it: the left margin widens
// to the widest of the scale's labels, the right one to the widest value at
// a line's end, and the bottom band grows from the form's 41 units to hold
// the turn labels, the race in one line and the band's note (each on a line
// of its own) and every row of the legend. The margins then say the axis
// title, the labels, the values at the lines' ends, the race, the note and
// the legend.
ChartScene LayOut(std::shared_ptr<const Figure> figure, int width, int height, const TextMetrics& metrics,
                  const std::string& note = {});
