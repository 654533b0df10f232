#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_scene.h"
#include "chart/measure.h"
#include "save/loaded_save.h"

// The lines of one save, drawn in one paint, and the save's file.
struct SaveLines {
  std::string path;
  std::vector<ChartLine> lines;
};

// The scores a series records, as a line to plot.
RecordedLine RecordedScores(const RecordedSeries& series);

// A loaded save's lines as a measure plots them: its score series alone, in
// `color` (black without one), or one line per player, in ascending player
// number, each in its colour (the player in entry 0 in `color`, when there
// is one) and titled with the name of the player's civilisation.
SaveLines LinesOfSave(const LoadedSave& save, bool everyPlayer, std::optional<Color> color, const Measure& measure);
