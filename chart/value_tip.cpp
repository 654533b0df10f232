#include "chart/value_tip.h"

#include <algorithm>
#include <cmath>

#include "chart/round_scale.h"

namespace {

std::string Heading(const ValueTip& tip) { return "Turn " + std::to_string(tip.turn); }

std::string Values(const TipRow& row) {
  return "average " + WithThousands(std::llround(row.average)) + ", score " + WithThousands(row.score);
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

std::optional<ValueTip> ValueTipAt(std::int32_t turn, std::span<const ShownLine> lines) {
  if (turn < 1 || turn > kLastTurn) return std::nullopt;
  ValueTip tip{turn, {}};
  for (const ShownLine& line : lines) {
    const auto point = std::ranges::find(line.plotted, turn, &PlottedPoint::turn);
    if (point == line.plotted.end()) continue;
    tip.rows.push_back({line.color, line.name, point->value, line.recorded[static_cast<std::size_t>(turn)]});
  }
  return tip;
}

std::string TipText(const ValueTip& tip) {
  std::string text = Heading(tip);
  for (const TipRow& row : tip.rows) text += "\n" + row.name + ": " + Values(row);
  return text;
}

std::string TipRichText(const ValueTip& tip) {
  std::string html = "<b>" + Heading(tip) + "</b>";
  for (const TipRow& row : tip.rows) {
    html += "<br><span style=\"color:" + ToHex(row.color) + "\">&#9632;</span> " + EscapedForHtml(row.name) + ": " +
            Values(row);
  }
  return html;
}
