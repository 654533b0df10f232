/*
 * Builds the tip for one turn in two stages. ValueTipAt gathers the lines held there, sorts and
 * ranks them, and notes those that ended earlier; TipLines then words that result through the
 * measure's own label and difference functions. TipText and TipRichText only join the finished
 * lines, so both show the same wording.
 */
#include "chart/value_tip.h"

#include <algorithm>

#include "chart/rank.h"

namespace {

std::string Heading(const ValueTip& tip) { return "Turn " + std::to_string(tip.turn); }

// "English 170 (score 371)".
std::string ValueText(const ValueTip& tip, const TipRow& row) {
  std::string text = row.name + " " + tip.measure->label(row.value);
  if (!row.recorded) return text;
  std::string name = ValueName(tip.value);
  // Lowers the first letter by arithmetic, which works only when the name starts with an ASCII
  // capital: "Score" becomes "score".
  name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return text + " (" + name + " " + WholeNumberLabel(*row.recorded) + ")";
}

// "Mongols 185, 3rd, 1 behind Celts"; a rank's value is its place already.
std::string RowText(const ValueTip& tip, const TipRow& row) {
  std::string text = ValueText(tip, row);
  if (tip.rows.size() > 1 && tip.measure->leading == Leading::Highest) text += ", " + Ordinal(row.rank);
  if (!row.above) return text;
  const Measure& measure = *tip.measure;
  // The worded differences are compared, not the numbers, so a gap too small to show reads as
  // level: SharePoints words 0.04 the same as 0.
  if (measure.difference(row.behind) == measure.difference(0)) return text + ", level with " + *row.above;
  return text + ", " + measure.difference(row.behind) + " behind " + *row.above;
}

std::string EndedText(const ShownLine& line) {
  // Needs lastRecord to be set; ValueTipAt checks that before calling.
  return line.name + " (last record at turn " + std::to_string(*line.lastRecord) + ")";
}

std::string EscapedForHtml(const std::string& text) {
  std::string escaped;
  // Working character by character keeps the "&" of an entity just added from being escaped again.
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::optional<ValueTip> ValueTipAt(std::int32_t turn, std::span<const ShownLine> lines, const Measure& measure,
                                   RecordedValue value) {
  if (turn < 0 || turn > kLastTurn) return std::nullopt;
  // The tip keeps a pointer to the measure, which therefore has to outlive it.
  ValueTip tip{turn, {}, {}, &measure, value};
  const auto slot = static_cast<std::size_t>(turn);
  for (const ShownLine& line : lines) {
    if (line.lastRecord && *line.lastRecord < turn) tip.ended.push_back(EndedText(line));
    if (!line.held[slot]) continue;
    const auto point = std::ranges::find(line.plotted, turn, &PlottedPoint::turn);
    if (point == line.plotted.end()) continue;
    TipRow row{line.color, line.name, point->value};
    // The recorded value is kept only where it differs from the plotted one, so a turn-by-turn tip
    // doesn't state the same number twice.
    if (line.recorded && point->value != (*line.recorded)[slot]) row.recorded = (*line.recorded)[slot];
    tip.rows.push_back(row);
  }
  // Ahead: the higher value, or the lower one where the lowest leads.
  const double ahead = measure.leading == Leading::Highest ? 1 : -1;
  // Stable, so lines of equal value keep the order they were passed in.
  std::ranges::stable_sort(tip.rows, std::greater<>(), [&](const TipRow& row) { return ahead * row.value; });
  for (std::size_t k = 1; k < tip.rows.size(); ++k) {
    TipRow& row = tip.rows[k];
    const TipRow& above = tip.rows[k - 1];
    // Ties share a rank and the next value skips ahead: 200, 185, 185, 170 rank 1, 2, 2, 4.
    row.rank = above.value == row.value ? above.rank : static_cast<int>(k) + 1;
    row.above = above.name;
    // The sign keeps this at 0 or more in both directions: where the lowest leads, 3 after 2 gives
    // -1 * (2 - 3) = 1.
    row.behind = ahead * (above.value - row.value);
  }
  return tip;
}

std::vector<TipLine> TipLines(const ValueTip& tip) {
  std::vector<TipLine> lines{{std::nullopt, Heading(tip), true}};
  for (const TipRow& row : tip.rows) lines.push_back({row.color, RowText(tip, row)});
  for (const std::string& ended : tip.ended) lines.push_back({std::nullopt, ended});
  return lines;
}

std::string TipText(const std::vector<TipLine>& lines) {
  std::string text;
  for (const TipLine& line : lines) text += (text.empty() ? "" : "\n") + line.text;
  return text;
}

std::string TipRichText(const std::vector<TipLine>& lines) {
  std::string html;
  for (const TipLine& line : lines) {
    if (!html.empty()) html += "<br>";
    if (line.color) html += "<span style=\"color:" + ToHex(*line.color) + "\">&#9632;</span> ";
    html += line.bold ? "<b>" + EscapedForHtml(line.text) + "</b>" : EscapedForHtml(line.text);
  }
  return html;
}
