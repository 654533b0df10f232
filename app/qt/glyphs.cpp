#include "app/qt/glyphs.h"

#include "app/open_glyph.h"

QPixmap OpenGlyph() { return QPixmap(kOpenGlyphXpm); }

QIcon ProgramIcon() {
  // The window is built as a static library, whose resources must be registered by hand.
  Q_INIT_RESOURCE(resources);
  return QIcon(QStringLiteral(":/tallyscope.svg"));
}
