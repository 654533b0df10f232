#pragma once

#include <span>
#include <string>

#include "chart/score_chart.h"
#include "chart/score_series.h"
#include "chart/screen_chart.h"
#include "platform/drawing/canvas.h"

// The paint of the chart with every player: PaintGrid, then each player's
// line in the colour of the same index, drawn as FormPaint draws the score
// series, at the screen's resolution where a scale is given. `colors` holds
// one colour per player; `titles`, when given, one name per player, which
// titles their line on the canvas.
void PaintPlayers(ChartState& chart, Canvas& canvas, int clientWidth, int clientHeight,
                  std::span<const PlayerSeries> players, std::span<const Color> colors,
                  const ScreenScale& scale = ScreenScale(1), std::span<const std::string> titles = {});
