#include "chart/measure.h"

#include <algorithm>
#include <array>

#include "chart/running_average.h"

namespace {

const std::array<Measure, 1> kMeasures = {{
    {"average", "&Running Average", PlotRunningAverages, AverageLabel, std::nullopt},
}};

}  // namespace

std::span<const Measure> Measures() { return kMeasures; }

const Measure& DefaultMeasure() { return kMeasures.front(); }

const Measure* MeasureOfKey(std::string_view key) {
  const auto found = std::ranges::find(kMeasures, key, &Measure::key);
  return found == kMeasures.end() ? nullptr : &*found;
}
