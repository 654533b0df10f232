#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_scene.h"
#include "chart/measure.h"
#include "save/loaded_save.h"

struct ChartRequest;

// The lines of one save, drawn in one paint, and the save's file.
struct SaveLines {
  std::string path;
  std::vector<ChartLine> lines;
};

// The values of one kind that a series records, as a line to plot.
RecordedLine RecordedValues(const RecordedSeries& series, RecordedValue value);

// A loaded save's lines as the request plots them: its score series alone,
// in `color` (black without one), or one line per player, in ascending
// player number, each titled with the name of the player's civilisation.
// In the chart's own picture the lines are the running averages it has
// always drawn, the players in the palette's colours by their order (the
// player in entry 0 in `color`, when there is one). In every other view
// they are the request's measure of its recorded value, at the turns the
// save holds; the players keep their civilisation's colour (the player in
// entry 0 in `color`), and a line whose records end before the save's last
// record knows the turn of its own last one.
SaveLines LinesOfSave(const LoadedSave& save, bool everyPlayer, std::optional<Color> color,
                      const ChartRequest& request);
