#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/bottom_band.h"
#include "app/players_view.h"
#include "chart/chart_scene.h"
#include "chart/value_tip.h"
#include "chart/score_chart.h"

// What the window shows and works on: the chart (ScoreSeries and MaxScore),
// the current save with its colour, the views, and the lines shown since the
// last full repaint. The window keeps one; its dialogs keep only what they
// need to ask (a starting folder, a filter).
class ChartDocument {
 public:
  ChartState Chart;
  // The file named last as the save to read (by Open, a drop, the command
  // line or the followed folder), empty until then: Open offers it, and
  // reads it again when its dialog is cancelled.
  std::string SaveFile;
  // The file whose history the series holds: empty while it holds the
  // reference curve. A save that fails to load leaves it as it was.
  std::string SeriesFile;
  // The colour the save is drawn in: the colour dialog's choice, black at first.
  Color SaveColor = clBlack;
  // The followed save loaded last, which the band names while following.
  std::string FollowedSave;
  // The All Players view, and the players of the save the series holds.
  PlayersView Players;
  // The Fit to Game view, and the scales fitted to the lines of the save
  // drawn while it is on (nothing before a save is drawn).
  bool FitToGame = false;
  std::optional<FittedScales> Fitted;
  // What the client area shows: erased at the last full repaint, then every
  // paint since, and the plot area's frame. Saving and copying the chart
  // draw it again.
  ChartScene Shown;

  // The paint of the chart as it stands, in a client area so laid out:
  // the score series in the save's colour, or each player's line in the
  // All Players view, at the fitted scales while they are on, naming the
  // save the series holds.
  ChartPaint PaintNow(const PlotLayout& layout) const;
  // The scales the lines are drawn at, when fitted.
  std::optional<FittedScales> FitShown() const { return FitToGame ? Fitted : std::nullopt; }
  // The lines a paint draws, named for the pointer's tip: the players by
  // their civilisations, else the save by its file name, else the
  // reference curve.
  std::vector<ShownLine> LinesShown() const;
  // The series of the lines a paint draws, while they are the current save's.
  std::vector<const SeriesSlots*> LinesOfSave() const;
  // What goes with the lines in the bottom band: a swatch and a name for
  // each player shown, or, when two saves or more have been drawn over each
  // other since the last full repaint, for each save drawn.
  std::vector<LegendEntry> Legend() const;
  // Whether the legend names saves drawn over each other, rather than players or nothing.
  bool LegendNamesSaves() const { return !Players.Showing() && !Legend().empty(); }
};
