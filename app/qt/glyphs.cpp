#include "app/qt/glyphs.h"

namespace {

// 16 x 16; '.' is the transparent background.
const char* const kOpenGlyph[] = {
    "16 16 5 1",
    ". c None",
    "k c #000000",
    "w c #FFFFFF",
    "g c #808080",
    "y c #FFD800",
    "..y....y....y...",
    "...y...y...y....",
    "....kkkkkkk.....",
    "....kwwwwwkk....",
    "....kwwwwwkwk...",
    "yy..kwwwwwkkk...",
    "....kwgggggwk...",
    "....kwwwwwwwk...",
    "....kwgggggwk.yy",
    "yy..kwwwwwwwk...",
    "....kwggggwwk...",
    "....kwwwwwwwk...",
    "....kwgggggwk...",
    "...ykwwwwwwwky..",
    "..y.kkkkkkkkk.y.",
    ".y............y.",
};

}  // namespace

QPixmap OpenGlyph() { return QPixmap(kOpenGlyph); }

QIcon ProgramIcon() {
  // The window is built as a static library, whose resources must be registered by hand.
  Q_INIT_RESOURCE(resources);
  return QIcon(QStringLiteral(":/tallyscope.svg"));
}
