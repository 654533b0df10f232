#pragma once

#include "chart/chart_scene.h"
#include "chart/running_average.h"

// The series' running average in the colour, as the chart plots it.
inline ChartLine AverageLine(const SeriesSlots& series, Color color) {
  RecordedLine recorded;
  recorded.values = series;
  return {PlotRunningAverages({&recorded, 1}).front(), color};
}
