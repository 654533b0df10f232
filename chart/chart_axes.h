#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/extended.h"
#include "chart/measure.h"
#include "chart/round_scale.h"
#include "chart/screen_scale.h"
#include "platform/drawing/canvas.h"

// Where the chart's lines go: the x of turn 0, the y of the zero line, and
// the plot's width and height as the chart computes them (GraphWidth and
// GraphHeight: 41, 497, 458 and 456 in the window of 540 x 540).
struct GraphBox {
  std::int32_t originX = 0;
  std::int32_t zeroY = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// What becomes of a y more than 2^30 pixels off the plot: held there, off
// any screen, or cut to 32 bits as the chart's own arithmetic cuts it (a
// point of the window's own picture may then wrap back onto the plot, and
// its pixels depend on it).
enum class FarValues { Held, CutTo32Bits };

// The turn and value scales of a chart over its graph box: turn `firstTurn`
// at the left-hand edge, turn `lastTurn` at the right-hand one, `topScore`
// at the top and `bottomScore` on the zero line (or the other way up, the
// lowest value at the top, for a measure whose lowest value leads). With
// turns 0 to 540, MaxScore and far values cut to 32 bits this is the chart's
// own mapping, rounding included; the fitted view puts a game's own scales
// in their place, and a zoomed one a range of its turns. On a logarithmic
// scale (bottomScore 1 or more) equal ratios of values lie equally far apart.
class ChartAxes {
 public:
  // lastTurn lies above firstTurn, topScore above bottomScore.
  ChartAxes(GraphBox box, std::int32_t lastTurn, std::int64_t topScore, FarValues far = FarValues::Held,
            std::int32_t firstTurn = 0, std::int64_t bottomScore = 0, bool lowestOnTop = false,
            bool logarithmic = false);

  const GraphBox& Box() const { return box_; }
  std::int32_t FirstTurn() const { return firstTurn_; }
  std::int32_t LastTurn() const { return firstTurn_ + turnSpan_; }
  std::int64_t TopScore() const { return topScore_; }

  // The x of a turn: originX + ((turn - firstTurn) * width) div (lastTurn - firstTurn).
  std::int32_t X(std::int32_t turn) const;
  // The same before the division truncates, for screens finer than units.
  Extended ExactX(std::int32_t turn) const;
  // The y of a value, computed as the chart computes a running average's:
  // T = (height / (topScore - bottomScore)) * (value - bottomScore), kept as
  // a double, then zeroY - T truncated toward zero (the value mirrored
  // within the scale first, when the lowest lies on top). A y more than
  // 2^30 pixels away is held there or cut to 32 bits, as the axes'
  // FarValues say. On a logarithmic scale T is height times the value's
  // logarithm's share of the scale's, a value below the bottom (0 above
  // all) lying on the bottom.
  std::int32_t Y(double value) const;
  // The same before the truncation (and as far off).
  Extended ExactY(double value) const;
  // Where a point lies: in units, and exactly for screens finer than units.
  ChartPoint PointOf(const PlottedPoint& point) const;
  // The turn whose x lies nearest to x, from firstTurn to lastTurn; the later of two as near.
  std::int32_t TurnAt(std::int32_t x) const;

 private:
  GraphBox box_;
  std::int32_t firstTurn_;
  std::int32_t turnSpan_;  // lastTurn - firstTurn
  std::int64_t topScore_;
  std::int64_t bottomScore_;
  bool lowestOnTop_;
  bool logarithmic_;
  Extended scoreToPixels_;  // height / (topScore - bottomScore), in extended as the chart has it
  FarValues far_;
};

// One label of an axis: its text and where its mark lies (the y of a score,
// the x of a turn).
struct AxisLabel {
  std::int32_t at = 0;
  std::string text;

  friend bool operator==(const AxisLabel&, const AxisLabel&) = default;
};

// The y of each value the scale is marked at, from its bottom to its top.
std::vector<std::int32_t> ScoreMarks(const ChartAxes& axes, const RoundScale& scores);

// The score axis' labels, from the bottom of the scale to its top, one at
// each value it is marked at, each value as the measure labels it (none where it labels a value
// with nothing): the grid lines of the fitted view lie at their y.
std::vector<AxisLabel> ScoreLabels(const ChartAxes& axes, const RoundScale& scores, const Measure& measure);
// The turn axis' labels, at every multiple of the step from the axes' first
// turn up to their last.
std::vector<AxisLabel> TurnLabels(const ChartAxes& axes, const RoundScale& turns);
