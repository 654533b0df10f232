/*
 * Turns an XPM picture held as an array of strings into an Image: the header string gives the
 * sizes, the next strings fill a palette keyed by character, and each pixel of the remaining rows
 * is looked up there. A string that does not fit its stage throws, so no partly filled image is
 * returned.
 */
#include "platform/drawing/xpm.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

// A colour line, "k c #000000" or ". c None": its character and its colour.
std::pair<char, Color> ColorLine(std::string_view line, Color none) {
  // The length is tested first, since substr(1, 3) on an empty line would throw std::out_of_range
  // instead.
  if (line.size() < 4 || line.substr(1, 3) != " c ") throw std::invalid_argument("XPM colour line");
  const std::string_view value = line.substr(4);
  if (value == "None") return {line[0], none};
  const std::optional<Color> color = ColorFromHex(value);
  if (!color) throw std::invalid_argument("XPM colour");
  return {line[0], *color};
}

}  // namespace

Image ImageFromXpm(const char* const* xpm, Color none) {
  int width = 0, height = 0, colors = 0, charsPerPixel = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colors, &charsPerPixel) != 4 || charsPerPixel != 1 ||
      width <= 0 || height <= 0 || colors <= 0) {
    throw std::invalid_argument("XPM header");
  }
  std::map<char, Color> palette;
  // For a character listed twice, insert keeps the first colour.
  for (int i = 1; i <= colors; ++i) palette.insert(ColorLine(xpm[i], none));
  Image image(width, height, none);
  for (int y = 0; y < height; ++y) {
    // Rows follow the header and the colours: with 3 colours, row 0 is xpm[4].
    const char* row = xpm[1 + colors + y];
    if (std::strlen(row) != static_cast<std::size_t>(width)) throw std::invalid_argument("XPM row");
    for (int x = 0; x < width; ++x) {
      const auto color = palette.find(row[x]);
      if (color == palette.end()) throw std::invalid_argument("XPM pixel");
      image.SetPixel(x, y, color->second);
    }
  }
  return image;
}
