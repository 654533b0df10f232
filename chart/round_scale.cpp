#include "chart/round_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "save/score_series.h"

namespace {

// The round number that follows `step`: 1, 2, 5, 10, 20, 50, ...
std::int64_t NextRoundStep(std::int64_t step) {
  std::int64_t decade = 1;
  while (decade * 10 <= step) decade *= 10;
  const std::int64_t mantissa = step / decade;
  return mantissa == 1 ? 2 * decade : mantissa == 2 ? 5 * decade : 10 * decade;
}

// The smallest whole number n with n * step >= value (value > 0). The
// quotient's rounding may land a step off; the products are exact.
std::int64_t StepsToReach(double value, std::int64_t step) {
  auto steps = static_cast<std::int64_t>(std::ceil(value / static_cast<double>(step)));
  while (static_cast<double>(steps * step) < value) ++steps;
  while (steps > 1 && static_cast<double>((steps - 1) * step) >= value) --steps;
  return std::max<std::int64_t>(steps, 1);
}

}  // namespace

RoundScale ScoreScaleFor(double highest) {
  if (!(highest > 0)) return {10, 2};  // NaN and -infinity too
  highest = std::min(highest, static_cast<double>(std::numeric_limits<std::int32_t>::max()));
  std::int64_t step = 1;
  while (StepsToReach(highest, step) > kMostSteps) step = NextRoundStep(step);
  return {StepsToReach(highest, step) * step, step};
}

namespace {

constexpr double kFarthestValue = 4294967296.0;  // 2^32

// The largest multiple of step at or below value.
std::int64_t StepAtOrBelow(double value, std::int64_t step) {
  return static_cast<std::int64_t>(std::floor(value / static_cast<double>(step))) * step;
}

// The smallest multiple of step at or above value.
std::int64_t StepAtOrAbove(double value, std::int64_t step) {
  return static_cast<std::int64_t>(std::ceil(value / static_cast<double>(step))) * step;
}

// The smallest multiple of step above value.
std::int64_t StepAbove(double value, std::int64_t step) {
  std::int64_t above = static_cast<std::int64_t>(std::floor(value / static_cast<double>(step))) * step;
  while (static_cast<double>(above) <= value) above += step;
  while (static_cast<double>(above - step) > value) above -= step;
  return above;
}

}  // namespace

RoundScale ValueScaleAround(double lowest, double highest) {
  if (!(highest >= lowest) || (highest <= 0 && lowest >= 0)) return {10, 2};  // no values, NaN, or zeros alone
  highest = std::clamp(std::max(highest, 0.0), -kFarthestValue, kFarthestValue);
  lowest = std::clamp(std::min(lowest, 0.0), -kFarthestValue, kFarthestValue);
  std::int64_t step = 1;
  while ((StepAtOrAbove(highest, step) - StepAtOrBelow(lowest, step)) / step > kMostSteps) step = NextRoundStep(step);
  return {StepAbove(highest, step), step, StepAtOrBelow(lowest, step)};
}

namespace {

// The round numbers 1, 2, 5, 10, 20, ... from `from` on while at most `to`.
std::vector<std::int64_t> RoundNumbersBetween(std::int64_t from, std::int64_t to) {
  std::vector<std::int64_t> numbers;
  for (std::int64_t number = 1; number <= to; number = NextRoundStep(number)) {
    if (number >= from) numbers.push_back(number);
  }
  return numbers;
}

bool IsPowerOfTen(std::int64_t number) {
  while (number >= 10 && number % 10 == 0) number /= 10;
  return number == 1;
}

}  // namespace

RoundScale LogScaleAround(double lowest, double highest) {
  if (!(highest >= 1)) return {10, 10, 1, true};  // nothing above 0 worth a power of ten, or NaN
  highest = std::min(highest, kFarthestValue);
  lowest = std::clamp(lowest, 1.0, highest);
  std::int64_t bottom = 1;
  while (static_cast<double>(NextRoundStep(bottom)) <= lowest) bottom = NextRoundStep(bottom);
  std::int64_t top = bottom;
  while (static_cast<double>(top) <= highest) top = NextRoundStep(top);
  return {top, 10, bottom, true};
}

std::vector<std::int64_t> MarkedValues(const RoundScale& scale) {
  std::vector<std::int64_t> values;
  if (scale.logarithmic) {
    if (scale.bottom < 1 || scale.top < scale.bottom) return values;
    if (scale.top <= 100 * scale.bottom) return RoundNumbersBetween(scale.bottom, scale.top);
    values.push_back(scale.bottom);
    for (const std::int64_t number : RoundNumbersBetween(scale.bottom + 1, scale.top - 1)) {
      if (IsPowerOfTen(number)) values.push_back(number);
    }
    values.push_back(scale.top);
    return values;
  }
  for (std::int64_t value = scale.bottom; value <= scale.top && scale.step > 0; value += scale.step) {
    values.push_back(value);
  }
  return values;
}

RoundScale TurnScaleFor(std::int32_t lastTurn) {
  const std::int64_t top = std::clamp<std::int64_t>((std::int64_t{lastTurn} + 9) / 10 * 10, 10, kLastTurn);
  std::int64_t step = 1;
  while (top / step > kMostSteps) step = NextRoundStep(step);
  return {top, step};
}

RoundScale TurnScaleBetween(std::int32_t first, std::int32_t last) {
  std::int64_t step = 1;
  while ((std::int64_t{last} - first) / step > kMostSteps) step = NextRoundStep(step);
  return {last, step};
}

std::string WithThousands(std::int64_t number) {
  // Digits of the magnitude, worked out unsigned so that the most negative value has one too.
  std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  std::string reversed;
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) reversed += ',';
    reversed += static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    ++digits;
  } while (magnitude != 0);
  if (number < 0) reversed += '-';
  return {reversed.rbegin(), reversed.rend()};
}
