/*
 * Places legend entries left to right in rows across a band, shortening names that are too wide
 * for it. Both shortening functions cut only between UTF-8 characters and search for the longest
 * result that fits, measuring through the caller's width function. The layout measures each name
 * after shortening, so boxes and row breaks follow the text as it will be drawn.
 */
#include "chart/legend_layout.h"

#include <algorithm>

namespace {

constexpr std::string_view kEllipsis = "\u2026";

// The offsets where UTF-8 characters begin, and the text's end.
std::vector<std::size_t> CharacterBoundaries(const std::string& text) {
  std::vector<std::size_t> boundaries;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Bytes of the form 10xxxxxx continue a character, so a two-byte character alone in the text
    // gives the boundaries 0 and 2.
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) boundaries.push_back(at);
  }
  boundaries.push_back(text.size());
  return boundaries;
}

}  // namespace

std::string ElidedToWidth(const std::string& text, int maxWidth, const TextWidth& width) {
  if (width(text) <= maxWidth) return text;
  if (width(kEllipsis) > maxWidth) return "";
  // The most characters that fit before the ellipsis: a binary search over
  // the boundaries, as a longer start is never narrower.
  const std::vector<std::size_t> boundaries = CharacterBoundaries(text);
  // Keeping no characters is known to fit, since the ellipsis alone passed the check above. The
  // loop keeps `fits` fitting and `tooMany` not, until they are neighbours.
  std::size_t fits = 0;
  std::size_t tooMany = boundaries.size() - 1;  // the whole text does not fit
  while (tooMany - fits > 1) {
    const std::size_t middle = (fits + tooMany) / 2;
    if (width(text.substr(0, boundaries[middle]) + std::string(kEllipsis)) <= maxWidth) {
      fits = middle;
    } else {
      tooMany = middle;
    }
  }
  return text.substr(0, boundaries[fits]) + std::string(kEllipsis);
}

std::string MiddleElidedToWidth(const std::string& text, int maxWidth, const TextWidth& width) {
  if (width(text) <= maxWidth) return text;
  if (width(kEllipsis) > maxWidth) return "";
  const std::vector<std::size_t> boundaries = CharacterBoundaries(text);
  const std::size_t characters = boundaries.size() - 1;
  // The text with `kept` of its characters, the start's half the larger.
  const auto keeping = [&](std::size_t kept) {
    // For "abcdefgh" with 5 kept, the end gets 2 and the start 3: "abc…gh".
    const std::size_t end = kept / 2;
    return text.substr(0, boundaries[kept - end]) + std::string(kEllipsis) + text.substr(boundaries[characters - end]);
  };
  std::size_t fits = 0;
  std::size_t tooMany = characters;  // the whole text does not fit
  while (tooMany - fits > 1) {
    const std::size_t middle = (fits + tooMany) / 2;
    if (width(keeping(middle)) <= maxWidth) {
      fits = middle;
    } else {
      tooMany = middle;
    }
  }
  return keeping(fits);
}

LegendLayout LayOutLegend(std::span<const std::string> names, int bandWidth, const LegendMetrics& metrics,
                          const TextWidth& width, const std::vector<bool>& headings) {
  LegendLayout layout;
  if (names.empty()) return layout;
  // The inner max keeps the upper bound from falling below 0, as std::clamp needs its bounds in
  // order.
  const int fullSwatchWidth = std::clamp(metrics.swatchWidth, 0, std::max(bandWidth, 0));
  int x = 0;
  int row = 0;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const bool heading = k < headings.size() && headings[k];
    const int swatchWidth = heading ? 0 : fullSwatchWidth;
    const int swatchGap = heading ? 0 : metrics.swatchGap;
    const int nameRoom = std::max(0, bandWidth - swatchWidth - swatchGap);
    // The room is that of a whole row, not what is left of the current one: a name that fits a row
    // of its own moves there uncut.
    const std::string name = heading ? MiddleElidedToWidth(names[k], nameRoom, width)
                                     : ElidedToWidth(names[k], nameRoom, width);
    const int nameWidth = name.empty() ? 0 : width(name);
    const int entryWidth = swatchWidth + (name.empty() ? 0 : swatchGap + nameWidth);
    // An entry that ends exactly at the band's edge stays: in a band of 100, at x = 70, a width of
    // 30 fits and 31 wraps. The test of x keeps a first entry from leaving an empty row above it.
    // A heading starts a new row, but the entries after it may share that row.
    if (x > 0 && (heading || x + entryWidth > bandWidth)) {
      x = 0;
      ++row;
    }
    const int top = metrics.padding + row * (metrics.rowHeight + metrics.rowGap);
    const int swatchTop = top + (metrics.rowHeight - metrics.swatchHeight) / 2;
    LegendPlace place;
    place.swatch = {x, swatchTop, swatchWidth, heading ? 0 : metrics.swatchHeight};
    place.nameBox = {x + entryWidth - nameWidth, top, nameWidth, metrics.rowHeight};
    place.name = name;
    layout.places.push_back(std::move(place));
    x += entryWidth + metrics.entryGap;
  }
  layout.rows = row + 1;
  // Gaps lie only between rows, so they number `row`, one less than the rows; the padding counts
  // above and below.
  layout.height = 2 * metrics.padding + layout.rows * metrics.rowHeight + row * metrics.rowGap;
  return layout;
}
