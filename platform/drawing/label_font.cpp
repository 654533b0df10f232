#include "platform/drawing/label_font.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace {

struct Glyph {
  char32_t code;
  int advance;
  const char* coverage;  // kLabelFontHeight rows of `advance` hex digits, 0 to F
};

// In ascending code points, printable ASCII first.
const Glyph kGlyphs[] = {
#include "platform/drawing/label_font_glyphs.inc"
};

// The code point of the UTF-8 sequence at `at`, which moves past it; a
// sequence that is cut or malformed gives U+FFFD and moves past it whole
// (its lead byte and the continuation bytes after it).
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const std::size_t start = at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  const std::size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (following == 0 || at - start != following) return U'\uFFFD';
  char32_t code = lead & (0x3F >> following);
  for (std::size_t i = start; i < at; ++i) code = code << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
  return code;
}

// The glyph of each character the font has; any other is drawn as "?".
const Glyph& GlyphAt(std::string_view text, std::size_t& at) {
  const char32_t code = NextCodePoint(text, at);
  const auto found = std::lower_bound(std::begin(kGlyphs), std::end(kGlyphs), code,
                                      [](const Glyph& glyph, char32_t wanted) { return glyph.code < wanted; });
  if (found != std::end(kGlyphs) && found->code == code) return *found;
  return kGlyphs['?' - 32];
}

int Coverage(char digit) { return digit <= '9' ? digit - '0' : digit - 'A' + 10; }

std::uint8_t Blend(std::uint8_t under, std::uint8_t over, int coverage) {
  return static_cast<std::uint8_t>((under * (15 - coverage) + over * coverage + 7) / 15);
}

}  // namespace

int LabelTextWidth(std::string_view text) {
  int width = 0;
  for (std::size_t at = 0; at < text.size();) width += GlyphAt(text, at).advance;
  return width;
}

int ScaledLength(int units, double zoom) { return static_cast<int>(std::lround(units * zoom)); }

void DrawLabelText(Image& picture, int x, int top, std::string_view text, Color color, double zoom) {
  const int rows = ScaledLength(kLabelFontHeight, zoom);
  int unitsBefore = 0;  // the advance of the glyphs drawn so far
  for (std::size_t at = 0; at < text.size();) {
    const Glyph& glyph = GlyphAt(text, at);
    const int first = ScaledLength(unitsBefore, zoom);
    const int end = ScaledLength(unitsBefore + glyph.advance, zoom);
    for (int py = 0; py < rows; ++py) {
      const int row = std::min(kLabelFontHeight - 1, static_cast<int>(py / zoom));
      for (int px = first; px < end; ++px) {
        const int column = std::clamp(static_cast<int>(px / zoom) - unitsBefore, 0, glyph.advance - 1);
        const int coverage = Coverage(glyph.coverage[row * glyph.advance + column]);
        const int cx = x + px;
        const int cy = top + py;
        if (coverage == 0 || cx < 0 || cy < 0 || cx >= picture.Width() || cy >= picture.Height()) continue;
        const Color under = picture.PixelAt(cx, cy);
        picture.SetPixel(cx, cy,
                         {Blend(under.red, color.red, coverage), Blend(under.green, color.green, coverage),
                          Blend(under.blue, color.blue, coverage)});
      }
    }
    unitsBefore += glyph.advance;
  }
}
