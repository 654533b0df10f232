#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "chart/chart_view.h"
#include "chart/figure.h"
#include "save/loaded_save.h"

// What the window shows and works on: the view the player chose, the
// current save (whose scores are the score series) or the reference curve,
// the colour the colour dialog holds, and what is drawn. From the view and
// what is drawn it derives the figure, once for each change of either. The
// window keeps one; its dialogs keep only what they need to ask (a starting
// folder, a filter).
class ChartDocument {
 public:
  // The file named last as the save to read (by Open, a drop, the command
  // line or the followed folder), empty until then: Open offers it, and
  // reads it again when its dialog is cancelled.
  std::string SaveFile;
  // The colour the save is drawn in: the colour dialog's choice, black at first.
  Color SaveColor = clBlack;

  // What the player chose. The maximum score is 0 until the window sets it.
  const ChartView& View() const { return view_; }
  void SetView(const ChartView& view);

  // A loaded save becomes the current one: its scores are the score series.
  // While the scales fit the game it is drawn beside the saves drawn before
  // it, in place of an earlier drawing of its file; a followed save also
  // takes the place of the followed save before it.
  void TakeSave(LoadedSave save, DrawnPart part);
  // The reference curve for MaxScore becomes the current series, unless
  // there is no scale to draw it at (MaxScore <= 0): the series then stays
  // as it was.
  void ShowReferenceCurve();
  // The current series is painted over what is shown, in the save's colour.
  void PaintCurrentOver();
  // A full repaint: the picture shows the current series alone, unless the
  // scales fit the game, which keeps every save drawn.
  void Repaint();

  // The score series: the current save's scores, or the reference curve.
  SeriesSlots ScoreSeries() const;
  // The file whose history the series holds: empty while it holds the reference curve.
  std::string SeriesFile() const { return current_ ? current_->path : std::string(); }

  // The figure of the view and what is drawn, derived once for each change.
  std::shared_ptr<const Figure> FigureNow();
  // How many figures have been derived: a test's measure of the work done.
  int FiguresDerived() const { return figuresDerived_; }

  // The name a chart of the save shown is first offered under: the save's
  // name and what is plotted, "game - Culture, turn by turn.png", with the
  // zoom's turns; empty while no save is shown.
  std::string ChartFileName() const;

 private:
  static ChartView WithoutMaxScore() {
    ChartView view;
    view.maxScore = 0;
    return view;
  }
  DrawnSave CurrentEntry() const { return {current_, SaveColor, currentPart_}; }
  void SetDrawn(Drawn drawn);
  Drawn DrawnInView() const;

  ChartView view_ = WithoutMaxScore();
  std::shared_ptr<const LoadedSave> current_;  // nothing: the reference curve
  DrawnPart currentPart_ = DrawnPart::Overlaid;
  std::int32_t referenceMaxScore_ = 0;  // the maximum the reference curve was filled for
  Drawn drawn_;
  std::shared_ptr<const Figure> figure_;  // nothing while a change waits to be derived
  int figuresDerived_ = 0;
};
