#pragma once

// The largest font size, from `largest` down one step at a time, at which a
// caption is no wider than `room`; `smallest` when even that is too wide.
// Sizes count steps of the toolkit's own (pixels, or half points), and
// `widthAt(size)` measures the caption in the font of that size.
template <typename WidthAt>
int LargestFittingSize(int largest, int smallest, int room, WidthAt widthAt) {
  int size = largest;
  while (size > smallest && widthAt(size) > room) --size;
  return size;
}
