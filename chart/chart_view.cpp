/*
 * Derives what a view shows from the player's choices and its measure's flags, so an unsuited log
 * scale choice is ignored.
 */
#include "chart/chart_view.h"

bool ChartsOwnView(const ChartView& view) {
  return view.value == RecordedValue::Score && view.measure == &DefaultMeasure() && !view.fit && !view.zoom &&
         !LogScaleShown(view);
}

bool DrawsEveryPlayer(const ChartView& view) { return view.allPlayers || view.measure->needsEveryPlayer; }

bool LogScaleShown(const ChartView& view) { return view.logScale && view.measure->logScaleSuits; }
