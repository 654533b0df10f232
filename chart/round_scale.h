#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An axis from Bottom to Top, marked every Step: Step is a round number (1,
// 2 or 5 times a power of ten) and, on a value axis, Bottom and Top whole
// numbers of Steps. Bottom is 0 but for values below 0. A logarithmic axis
// runs from a round Bottom of 1 or more to a round Top, each a round number,
// and is marked at the values MarkedValues gives; its Step is unused.
struct RoundScale {
  std::int64_t top = 0;
  std::int64_t step = 0;
  std::int64_t bottom = 0;
  bool logarithmic = false;

  friend bool operator==(const RoundScale&, const RoundScale&) = default;
};

// At most this many steps between 0 and the top of an axis: enough marks to
// read a value off, few enough for their labels to stay apart.
inline constexpr std::int64_t kMostSteps = 10;

// The score axis for a chart whose highest point is `highest`: the smallest
// whole number of round steps at or above it, with the smallest round step
// that needs no more than kMostSteps of them. Above 10 that gives 5 to 10
// steps and a highest line above 80 % of the height (a top of 1, 2 or 5 times
// a power of ten alone may leave it at 40 %). From 10 down the step is 1, as
// scores are whole numbers: the line still reaches half the height from 1 on.
// Nothing above 0 (an empty or negative chart) gives 0 to 10 in steps of 2.
// Values beyond a 32-bit score are taken as the largest one, so the top
// (at most 2,500,000,000) is never far above what a score can be.
RoundScale ScoreScaleFor(double highest);

// The value axis fitted to values from `lowest` to `highest`, and 0: the
// smallest round step that spans them in no more than kMostSteps steps,
// from 0 (or the last step at or below the lowest value, when it lies
// below 0) to the first step above the highest value (or above 0), so that
// no line lies on the plot's top edge. Values beyond 2^32 either way (twice what a score can be, as a
// difference of two can) are taken as 2^32; no values, or zeros alone, give
// 0 to 10 in steps of 2.
RoundScale ValueScaleAround(double lowest, double highest);

// The logarithmic value axis for values from `lowest` to `highest`, those
// above 0 alone: from the round number (1, 2 or 5 times a power of ten) at
// or below the lowest, at least 1, to the first round number above the
// highest, so that no line lies on the plot's top edge. Values beyond 2^32
// are taken as 2^32; none above 0 give 1 to 10.
RoundScale LogScaleAround(double lowest, double highest);

// The values a value axis is marked and labelled at, from its bottom to its
// top: every step; on a logarithmic axis each round number (1, 2, 5 times a
// power of ten) where it spans two powers of ten or less, else each power
// of ten, and its bottom and top.
std::vector<std::int64_t> MarkedValues(const RoundScale& scale);

// The turn axis for a chart whose last point is at `lastTurn`: from turn 0
// to that turn rounded up to a multiple of 10, at least 10 and at most 540,
// labelled every Step turns (0, 50, 100, ... for a game of 259 turns), the
// smallest round step that leaves at most kMostSteps steps below the top.
RoundScale TurnScaleFor(std::int32_t lastTurn);

// The turn axis of a range of turns, first below last: up to the last turn,
// labelled at the multiples of the smallest round step that leaves at most
// kMostSteps steps across the range.
RoundScale TurnScaleBetween(std::int32_t first, std::int32_t last);

// The number in decimal, its digits grouped in threes by commas: "12,000",
// "-1,500", "999".
std::string WithThousands(std::int64_t number);
