#include "app/form_look.h"

#include <algorithm>

int FormFontPixels(int dotsPerInch) { return (kFormFontPoints * dotsPerInch + 36) / 72; }

ClientSize SmallestClientSize(ClientSize design, ClientSize room) {
  return {std::min(design.width, room.width), std::min(design.height, room.height)};
}

namespace {

// Where one side of the tip starts: after the pointer by the offset, or
// before it by the offset and the tip's length where that would run past
// the area's end, and never before the area's start.
int TipStart(int pointer, int length, int offset, int areaStart, int areaLength) {
  int start = pointer + offset;
  if (start + length > areaStart + areaLength) start = pointer - offset - length;
  return std::max(start, areaStart);
}

}  // namespace

Rect TipPlace(Point pointer, ClientSize tip, const Rect& workArea, const ScreenScale& scale) {
  const int offset = scale.PixelsIn(kTipOffset);
  return {TipStart(pointer.x, tip.width, offset, workArea.left, workArea.width),
          TipStart(pointer.y, tip.height, offset, workArea.top, workArea.height), tip.width, tip.height};
}
