#pragma once

#include <cstdint>
#include <vector>

#include "platform/drawing/image.h"

// The picture as a packed device-independent bitmap, the clipboard's CF_DIB
// format: a 40-byte BITMAPINFOHEADER, then the pixels at 24 bits, blue,
// green, red, rows from the bottom up, each padded to a multiple of 4 bytes.
// 24 bits, since programs that paste 32-bit bitmaps may take the fourth byte
// for transparency. Kept apart from windows.h so that it is tested everywhere.
std::vector<std::uint8_t> PackedDib(const Image& image);
