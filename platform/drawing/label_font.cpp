#include "platform/drawing/label_font.h"

#include <algorithm>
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

void DrawLabelText(Image& picture, int x, int top, std::string_view text, Color color, int zoom) {
  for (std::size_t at = 0; at < text.size();) {
    const Glyph& glyph = GlyphAt(text, at);
    for (int row = 0; row < kLabelFontHeight; ++row) {
      for (int column = 0; column < glyph.advance; ++column) {
        const int coverage = Coverage(glyph.coverage[row * glyph.advance + column]);
        if (coverage == 0) continue;
        for (int dy = 0; dy < zoom; ++dy) {
          for (int dx = 0; dx < zoom; ++dx) {
            const int px = x + column * zoom + dx;
            const int py = top + row * zoom + dy;
            if (px < 0 || py < 0 || px >= picture.Width() || py >= picture.Height()) continue;
            const Color under = picture.PixelAt(px, py);
            picture.SetPixel(px, py,
                             {Blend(under.red, color.red, coverage), Blend(under.green, color.green, coverage),
                              Blend(under.blue, color.blue, coverage)});
          }
        }
      }
    }
    x += glyph.advance * zoom;
  }
}
