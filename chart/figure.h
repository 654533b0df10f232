#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_view.h"
#include "chart/figure_items.h"
#include "chart/fit_to_game.h"
#include "chart/legend_layout.h"
#include "chart/value_tip.h"
#include "save/loaded_save.h"

// How a drawn save came to be drawn: opened, dropped or given on the
// command line, and drawn over what is there; or loaded from the followed
// folder, which makes it the same game later than the followed save before
// it, whose place it takes.
enum class DrawnPart { Overlaid, Followed };

// A save drawn, in the colour picked for it (none: the players' palette
// alone), or the reference curve for the view's maximum score.
struct DrawnSave {
  std::shared_ptr<const LoadedSave> save;  // nothing: the reference curve
  std::optional<Color> color;
  DrawnPart part = DrawnPart::Overlaid;

  friend bool operator==(const DrawnSave&, const DrawnSave&) = default;
};

// What is drawn: the saves (and the reference curve), first drawn first,
// and how many of them a full repaint drew under the plot area's frame; the
// others were painted over the picture since, over the frame.
struct Drawn {
  std::vector<DrawnSave> saves;
  std::size_t underFrame = SIZE_MAX;

  friend bool operator==(const Drawn&, const Drawn&) = default;
};

// Everything the chart shows that follows from what the player chose and
// what is drawn, before it is laid out on a canvas: the paints and the
// frame in the order they are drawn, the scales, the axis title, the
// legend, the band's hint and the lines the pointer's tip names.
struct Figure {
  PaintLook look = PaintLook::ChartsOwn;
  // The chart's own scale: 540 turns and MaxScore (<= 0 plots nothing).
  std::int32_t maxScore = 0;
  // The scales of any other picture: fitted to the game or to a zoom's
  // turns, else 540 turns and the measure's own top or MaxScore.
  std::optional<FittedScales> scales;
  const Measure* measure = &DefaultMeasure();
  RecordedValue value = RecordedValue::Score;  // what the lines plot a measure of
  std::vector<FigureItem> items;
  std::string title;  // what the lines plot; empty in the chart's own picture
  std::vector<LegendEntry> legend;
  std::string race;                 // one save's race in one line, for the band
  std::string hint;                 // the band's word on a save of one turn, or on lines too low to be seen
  std::vector<ShownLine> tipLines;  // the current save's lines
};

// Derives the figure from the view and what is drawn. In the chart's own
// view (or while no save's line can be plotted), the chart's own picture:
// every paint in the order drawn, the frame over those a full repaint drew,
// and the running averages of the scores at MaxScore. In any other, the
// clear look: each save once (the latest paint of its file), under the
// frame, the lines the view's measure plots of its value, at scales that
// hold them all. Every civilisation keeps one style across the saves drawn,
// the first save that draws it deciding. With one save drawn, in any view
// but the chart's own, the band tells its race in one line over the turns
// shown.
Figure DeriveFigure(const ChartView& view, const Drawn& drawn);

// Whether the figure plots any value: a scale to draw lines at.
bool HasScale(const Figure& figure);

// The top of the figure's value scale: its scales' own, or MaxScore.
double ValueTop(const Figure& figure);
