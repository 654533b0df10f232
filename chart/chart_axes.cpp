/*
 * Maps turns and values to places on the plot, and pixels back to turns. Y truncates what ExactY
 * computes, while X divides in integers and ExactX in extended precision, so PointOf can give both
 * the whole unit and the exact place. The marks and labels of the axes go through the same X and Y
 * as the plotted points, which keeps them aligned with the lines.
 */
#include "chart/chart_axes.h"

#include <algorithm>
#include <cmath>

// Both spans are raised to at least 1, so the mappings never divide by zero. A logarithmic scale
// with a bottom below 1 falls back to a linear one. scoreToPixels_ reads topScore_ and
// bottomScore_, so they must stay declared before it.
ChartAxes::ChartAxes(GraphBox box, std::int32_t lastTurn, std::int64_t topScore, FarValues far,
                     std::int32_t firstTurn, std::int64_t bottomScore, bool lowestOnTop, bool logarithmic)
    : box_(box),
      firstTurn_(firstTurn),
      turnSpan_(std::max(lastTurn - firstTurn, 1)),
      topScore_(std::max<std::int64_t>(topScore, bottomScore + 1)),
      bottomScore_(bottomScore),
      lowestOnTop_(lowestOnTop),
      logarithmic_(logarithmic && bottomScore >= 1),
      scoreToPixels_(static_cast<Extended>(box.height) / static_cast<Extended>(topScore_ - bottomScore_)),
      far_(far) {}

// 64-bit, so that no width of a window can overflow the product.
std::int32_t ChartAxes::X(std::int32_t turn) const {
  // With origin 41, width 458 and turns 0 to 540, turn 100 gives 45800 / 540 = 84, so x = 125.
  return static_cast<std::int32_t>((std::int64_t{turn} - firstTurn_) * box_.width / turnSpan_ + box_.originX);
}

Extended ChartAxes::ExactX(std::int32_t turn) const {
  return box_.originX + static_cast<Extended>(turn - firstTurn_) * box_.width / turnSpan_;
}

Extended ChartAxes::ExactY(double value) const {
  constexpr Extended kFarthest = 1 << 30;
  // Raising the value to the bottom first keeps zero and negatives out of the logarithm. On a
  // scale from 1 to 1000, value 10 has a share of 1/3. This branch holds far values whatever far_
  // says.
  if (logarithmic_) {
    const double bottom = std::log(static_cast<double>(bottomScore_));
    const double share = (std::log(std::max(value, static_cast<double>(bottomScore_))) - bottom) /
                         (std::log(static_cast<double>(topScore_)) - bottom);
    return std::clamp(static_cast<Extended>(box_.zeroY) - box_.height * static_cast<Extended>(share), -kFarthest, kFarthest);
  }
  const Extended fromBottom = lowestOnTop_ ? static_cast<Extended>(topScore_) - value
                                           : static_cast<Extended>(value) - static_cast<Extended>(bottomScore_);
  const double t = static_cast<double>(scoreToPixels_ * fromBottom);  // kept as a double, as the chart keeps it
  const Extended y = static_cast<Extended>(box_.zeroY) - t;
  return far_ == FarValues::Held ? std::clamp(y, -kFarthest, kFarthest) : y;
}

std::int32_t ChartAxes::Y(double value) const { return TruncToInt32(ExactY(value)); }

ChartPoint ChartAxes::PointOf(const PlottedPoint& point) const {
  return {{X(point.turn), Y(point.value)}, ExactX(point.turn), ExactY(point.value)};
}

// The pixel's middle, x + 1/2, at the scale's turns: first + (2x + 1 - 2 originX) S / 2W
// for the span S of turns, rounded to the nearest turn.
std::int32_t ChartAxes::TurnAt(std::int32_t x) const {
  if (box_.width <= 0) return firstTurn_;
  const std::int64_t twiceWidth = 2 * std::int64_t{box_.width};
  const std::int64_t within = std::int64_t{x} - box_.originX;
  if (within < 0) return firstTurn_;
  if (within >= box_.width) return LastTurn();
  // Adding half the divisor rounds to the nearest turn. In the box above, x = 125 gives (169 * 540
  // + 458) / 916 = 100, the turn X put there.
  const std::int64_t numerator = (2 * within + 1) * turnSpan_ + box_.width;
  return firstTurn_ + static_cast<std::int32_t>(std::min<std::int64_t>(numerator / twiceWidth, turnSpan_));
}

std::vector<std::int32_t> ScoreMarks(const ChartAxes& axes, const RoundScale& scores) {
  std::vector<std::int32_t> marks;
  for (const std::int64_t value : MarkedValues(scores)) marks.push_back(axes.Y(static_cast<double>(value)));
  return marks;
}

std::vector<AxisLabel> ScoreLabels(const ChartAxes& axes, const RoundScale& scores, const Measure& measure) {
  std::vector<AxisLabel> labels;
  for (const std::int64_t value : MarkedValues(scores)) {
    std::string text = measure.label(static_cast<double>(value));
    if (!text.empty()) labels.push_back({axes.Y(static_cast<double>(value)), std::move(text)});
  }
  return labels;
}

std::vector<AxisLabel> TurnLabels(const ChartAxes& axes, const RoundScale& turns) {
  std::vector<AxisLabel> labels;
  if (turns.step <= 0) return labels;
  // Rounds the first turn up to a multiple of the step: 101 with step 50 starts at 150.
  const std::int64_t first = (std::int64_t{axes.FirstTurn()} + turns.step - 1) / turns.step * turns.step;
  for (std::int64_t turn = first; turn <= turns.top; turn += turns.step) {
    labels.push_back({axes.X(static_cast<std::int32_t>(turn)), WithThousands(turn)});
  }
  return labels;
}
