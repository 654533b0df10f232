#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/measure.h"
#include "platform/drawing/color.h"

// A line on the chart as the pointer's tip names it: its colour, whose it
// is (a civilisation, a save's file name, the reference curve), what it
// plots, the turns the save holds of it, for a line whose records end
// before the save's last the turn of its last record, and the value a
// save's line records at each turn (the score or the culture the measure
// plots).
struct ShownLine {
  Color color;
  std::string name;
  PlottedLine plotted;
  std::bitset<kScoreSlots> held;
  std::optional<std::int32_t> lastRecord = {};
  std::optional<SeriesSlots> recorded = {};
};

// One line at the turn under the pointer, in the race: its value there, the
// value it records there where the measure plots another, its rank (1 for
// the one that leads; lines of the same value share a rank) and the line
// just ahead of it, if any, with how far it is behind it.
struct TipRow {
  Color color;
  std::string name;
  double value = 0;
  std::optional<std::int32_t> recorded = {};
  int rank = 1;
  std::optional<std::string> above = {};
  double behind = 0;

  friend bool operator==(const TipRow&, const TipRow&) = default;
};

struct ValueTip {
  std::int32_t turn = 0;
  std::vector<TipRow> rows;  // the lines the save holds at the turn, the one that leads first
  // The lines whose records ended before the turn: "Koreans (last record at turn 248)".
  std::vector<std::string> ended;
  const Measure* measure = &DefaultMeasure();  // how the values read
  RecordedValue value = RecordedValue::Score;   // what the lines record

  friend bool operator==(const ValueTip&, const ValueTip&) = default;
};

// What the tip shows at a turn: every line plotted there at a turn the save
// holds, ranked by its value as the measure ranks them (the highest first,
// or the lowest for a rank), each value as the measure labels it, and the
// lines that ended before it. Nothing for a turn outside 0 to 540.
std::optional<ValueTip> ValueTipAt(std::int32_t turn, std::span<const ShownLine> lines, const Measure& measure,
                                   RecordedValue value = RecordedValue::Score);

// A line of the tip as a window shows it: after a square in its chart
// line's colour, where it has one, its text; the heading in bold.
struct TipLine {
  std::optional<Color> color;
  std::string text;
  bool bold = false;

  friend bool operator==(const TipLine&, const TipLine&) = default;
};

// "Turn 150" in bold, then a line per row, after its colour: "English 170
// (score 371), 1st", "Mongols 185, 3rd, 1 behind Celts" ("level with Celts"
// where the two show the same value; a rank's rows read "Mongols 3rd, 1
// place behind Celts"; a row alone has no rank), then a line per line ended.
std::vector<TipLine> TipLines(const ValueTip& tip);

// The tip's lines as plain text, one to a line.
std::string TipText(const std::vector<TipLine>& lines);

// The same as rich text (HTML, for Qt's labels): each line after a square
// in its colour, names escaped.
std::string TipRichText(const std::vector<TipLine>& lines);
