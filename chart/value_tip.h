#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/measure.h"
#include "platform/drawing/color.h"

// A line on the chart as the pointer's tip names it: its colour, whose it
// is (a civilisation, a save's file name, the reference curve), what it
// plots and what the save records.
struct ShownLine {
  Color color;
  std::string name;
  PlottedLine plotted;
  SeriesSlots recorded{};
};

// One line's values at the turn under the pointer: the value the line
// plots there and the turn's own score.
struct TipRow {
  Color color;
  std::string name;
  double average = 0;
  std::int32_t score = 0;

  friend bool operator==(const TipRow&, const TipRow&) = default;
};

struct ValueTip {
  std::int32_t turn = 0;
  std::vector<TipRow> rows;  // the lines that reach the turn, in the lines' order

  friend bool operator==(const ValueTip&, const ValueTip&) = default;
};

// What the tip shows at a turn: every line plotted there, with its values.
// Nothing for a turn outside 1 to 540.
std::optional<ValueTip> ValueTipAt(std::int32_t turn, std::span<const ShownLine> lines);

// "Turn 120", then a line per row: "English: average 1,234, score 1,500"
// (the average rounded to a whole number).
std::string TipText(const ValueTip& tip);

// The same as rich text (HTML, for Qt's tooltips): each row after a square
// in its line's colour, names escaped.
std::string TipRichText(const ValueTip& tip);
