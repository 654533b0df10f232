#pragma once

#include <memory>

#include "chart/figure.h"
#include "chart/margin_text.h"
#include "chart/plot_layout.h"
#include "chart/screen_scale.h"
#include "platform/drawing/canvas.h"

// A figure laid out on a client area: where the plot lies and what the
// margins say. The frame and the margins lie where the layout puts them.
// The margins' text is drawn by the front end over its margins, and by a
// saved or copied chart over its own.
struct ChartScene {
  PlotLayout layout;
  std::shared_ptr<const Figure> figure = std::make_shared<const Figure>();
  MarginText text = {};
};

// The figure's axes over the layout's plot: the chart's own (540 turns and
// MaxScore, worked out as its pixels depend on), or its scales' (its first
// turn at the left-hand edge, its last at the right-hand one).
ChartAxes AxesOf(const PlotLayout& layout, const Figure& figure);

// The margins around the plot area: on the screen the window's own margins
// cover what is drawn under them; a file lays bands in the button-face
// colour over it, after the last paint (under the frame, when the frame is
// drawn last).
enum class MarginBands { Window, Painted };

// Paints the whole scene at the screen's scale, into a picture of
// scale.PixelsIn(ClientWidth) x scale.PixelsIn(ClientHeight) pixels: the
// area erased to the window colour, then each of the figure's items in
// order. Each paint draws the grid for the figure's scale across the whole
// client width, then each line's points under its title; while there is no
// scale (MaxScore <= 0 in the chart's own picture) no line is drawn. At
// ratio 1 this is the chart in units, pixel for pixel and line for line, as
// the SVG drawings record it; on a finer screen the layout keeps its units
// while every line is as thick as the scale's lines and each point of a
// curve falls on the pixel where its exact position lies.
void PaintScene(const ChartScene& scene, Canvas& canvas, const ScreenScale& scale, MarginBands bands = MarginBands::Window);

// Paints one of the figure's items over what is drawn.
void PaintItem(const ChartScene& scene, const FigureItem& item, Canvas& canvas, const ScreenScale& scale);

// Draws the margins' text over a picture or a drawing of the scene, in the
// window's text colour: what a saved or copied chart carries besides the plot.
// `width` measures text in the canvas's font.
void PaintMarginText(const ChartScene& scene, Canvas& canvas, const ScreenScale& scale, const TextWidth& width);
