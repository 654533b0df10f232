#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_scene.h"
#include "chart/compose.h"
#include "chart/margin_layout.h"
#include "chart/measure.h"
#include "chart/save_lines.h"
#include "chart/score_chart.h"
#include "chart/value_tip.h"
#include "save/loaded_save.h"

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
  // The colour the save is drawn in: the colour dialog's choice, black at first.
  Color SaveColor = clBlack;
  // The views: every player's line in place of the score series, and the
  // scales fitted to the save drawn (nothing before a save is drawn).
  bool AllPlayers = false;
  bool FitToGame = false;
  // What is plotted, and how: the recorded value and the measure (with the
  // smoothing's turns), and the turns a zoom shows.
  RecordedValue Value = RecordedValue::Score;
  const Measure* Plotted = &DefaultMeasure();
  int SmoothedTurns = kDefaultSmoothedTurns;
  std::optional<TurnRange> Zoom;
  // What the client area shows: erased at the last full repaint, then every
  // paint since, and the plot area's frame. Saving and copying the chart
  // draw it again.
  ChartScene Shown;

  // A loaded save becomes the chart's: its scores fill the series, and its
  // players are there for the All Players view. With Fit to Game on, the
  // save it replaces stays drawn beside it, in its colour, until the
  // reference curve comes back or the view is turned off.
  void TakeSave(LoadedSave save);
  // Forgets the saves kept drawn beside the current one.
  void ForgetEarlierSaves() { earlier_.clear(); }
  // The reference curve for MaxScore replaces a loaded save's history,
  // unless there is no scale to draw it at (MaxScore <= 0): then the series
  // stays as it was.
  void ShowReferenceCurve();
  // The file whose history the series holds: empty while it holds the
  // reference curve.
  std::string SeriesFile() const { return save_ ? save_->path : std::string(); }
  // The players are drawn: the view is on and a save is current.
  bool PlayersShowing() const { return AllPlayers && save_; }

  // The chart as it stands asked of a client area of that size: the views,
  // the scale, and the lines of the save drawn.
  ChartRequest Request(int width, int height) const;
  // Whether the chart draws its own picture: the score's running average at
  // its scale, neither fitted nor zoomed (or nothing drawn yet).
  bool OwnPicture() const;
  // The lines a paint draws now: the score series in the save's colour, or
  // each player's line in the All Players view, naming the save the series
  // holds, as the view plots them.
  SaveLines LinesNow() const;
  // The scales the lines are drawn at, while the view fits them to a save
  // or zooms.
  std::optional<FittedScales> FitShown() const;
  // The paint of the chart as it stands, in a client area so laid out.
  ChartPaint PaintNow(const PlotLayout& layout) const;
  // The lines a paint draws, named for the pointer's tip: the players by
  // their civilisations, else the save by its file name, else the
  // reference curve.
  std::vector<ShownLine> LinesShown() const;
  // What goes with the lines in the bottom band: a swatch and a name for
  // each player shown, or, when two saves or more have been drawn over each
  // other since the last full repaint, for each save drawn.
  std::vector<LegendEntry> Legend() const;
  // Whether the legend names saves drawn over each other, rather than players or nothing.
  bool LegendNamesSaves() const { return !PlayersShowing() && !Legend().empty(); }
  // The margins of a client area of that size, with the band's note, the
  // text widths of the window's font and the height of its line.
  MarginLayout Margins(int width, int height, const std::string& note, const TextWidth& textWidth,
                       int lineHeight) const;

 private:
  // The request's view, without its lines.
  ChartRequest ViewRequest(int width, int height) const;

  std::optional<LoadedSave> save_;  // the save whose history the series holds
  Color saveDrawnIn_ = clBlack;     // the colour the save was taken in
  // Saves drawn before the current one and fitted with it, each in its colour.
  std::vector<std::pair<LoadedSave, Color>> earlier_;
};
