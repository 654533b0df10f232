#include "platform/drawing/label_font.h"

#include <cstddef>

namespace {

struct Glyph {
  int advance;
  const char* coverage;  // kLabelFontHeight rows of `advance` hex digits, 0 to F
};

const Glyph kGlyphs[] = {
#include "platform/drawing/label_font_glyphs.inc"
};

// A UTF-8 sequence counts once; characters beyond ASCII are drawn as "?".
const Glyph& GlyphAt(std::string_view text, std::size_t& at) {
  const auto byte = static_cast<unsigned char>(text[at++]);
  if (byte >= 0x80) {
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  const unsigned char shown = byte >= 32 && byte < 127 ? byte : '?';
  return kGlyphs[shown - 32];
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
