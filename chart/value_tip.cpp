#include "chart/value_tip.h"

#include <algorithm>

#include "chart/rank.h"

namespace {

std::string Heading(const ValueTip& tip) { return "Turn " + std::to_string(tip.turn); }

// "Mongols 185, 3rd, 1 behind Celts".
std::string RowText(const ValueTip& tip, const TipRow& row) {
  std::string text = row.name + " " + tip.label(row.value) + ", " + Ordinal(row.rank);
  if (!row.above) return text;
  if (tip.difference(row.behind) == tip.difference(0)) return text + ", level with " + *row.above;
  return text + ", " + tip.difference(row.behind) + " behind " + *row.above;
}

std::string EndedText(const ShownLine& line) {
  return line.name + " (last record at turn " + std::to_string(*line.lastRecord) + ")";
}

std::string EscapedForHtml(const std::string& text) {
  std::string escaped;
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

std::optional<ValueTip> ValueTipAt(std::int32_t turn, std::span<const ShownLine> lines, const Measure& measure) {
  if (turn < 0 || turn > kLastTurn) return std::nullopt;
  ValueTip tip{turn, {}, {}, measure.label, measure.difference};
  for (const ShownLine& line : lines) {
    if (line.lastRecord && *line.lastRecord < turn) tip.ended.push_back(EndedText(line));
    if (!line.held[static_cast<std::size_t>(turn)]) continue;
    const auto point = std::ranges::find(line.plotted, turn, &PlottedPoint::turn);
    if (point != line.plotted.end()) tip.rows.push_back({line.color, line.name, point->value});
  }
  std::ranges::stable_sort(tip.rows, std::greater<>(), &TipRow::value);
  for (std::size_t k = 1; k < tip.rows.size(); ++k) {
    TipRow& row = tip.rows[k];
    const TipRow& above = tip.rows[k - 1];
    row.rank = above.value == row.value ? above.rank : static_cast<int>(k) + 1;
    row.above = above.name;
    row.behind = above.value - row.value;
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
