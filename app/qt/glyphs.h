#pragma once

#include <QIcon>
#include <QPixmap>

// The open button's glyph: a white page with a folded corner and lines of
// text, with short yellow rays around it, on a transparent background.
QPixmap OpenGlyph();

// The program's icon.
QIcon ProgramIcon();
