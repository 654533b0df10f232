#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// A new buffer of exactly `length` bytes for a save image that a read is
// about to fill, or nothing when there is not enough memory. Where the system
// allows, its pages are made ready in one go (in large pages where it can):
// left to fault in one by one as the read fills them, they cost a load more
// than decompressing does.
std::unique_ptr<std::uint8_t[]> NewImageBuffer(std::size_t length);
