#pragma once

#include <optional>
#include <vector>

#include "chart/chart_view.h"
#include "chart/civilization_colours.h"
#include "chart/figure_items.h"
#include "save/loaded_save.h"

// The values of one kind that a series records, as a line to plot.
RecordedLine RecordedValues(const RecordedSeries& series, RecordedValue value);

// The turns the save holds a record of (of its own line or of any
// player's), first to last; nothing when it holds none.
std::optional<TurnRange> TurnsHeld(const LoadedSave& save);

// The lines of the reference curve for maxScore, in the chart's own picture.
SaveLines ReferenceCurveLines(std::int32_t maxScore, Color color);

// A loaded save's lines as the view plots them: its score series alone, in
// `color` (black without one), or one line per player when the view draws
// every player, in ascending player number, each titled with the name of the
// player's civilisation and styled as `styles` gives that civilisation (the
// player in entry 0 picking `color`, when there is one). In the chart's own
// picture the lines are the running averages it has always drawn; in every
// other view they are the view's measure of its recorded value, at the turns
// the save holds. A player's line whose records end before the save's last
// record knows the turn of its own last one.
SaveLines LinesOfSave(const LoadedSave& save, const ChartView& view, bool ownPicture, std::optional<Color> color,
                      CivilizationStyles& styles);
