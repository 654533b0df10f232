#pragma once

#include <optional>
#include <string>

#include "app/remembered_views.h"

// What a run keeps: the views and the folder followed, the measure by its key.
inline RememberedViews Remembered(bool allPlayers, bool fit, std::optional<std::string> folder,
                                  RecordedValue value = RecordedValue::Score, const char* measure = "average",
                                  int parameter = kSmoothedTurns.byDefault, bool logScale = false) {
  ChartView view;
  view.allPlayers = allPlayers;
  view.fit = fit;
  view.value = value;
  view.measure = MeasureOfKey(measure);
  view.parameter = parameter;
  view.logScale = logScale;
  return {view, std::move(folder)};
}
