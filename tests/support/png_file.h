#pragma once

// PNG files that this program wrote, read back for tests.

#include <optional>
#include <string>
#include <vector>

#include "platform/drawing/image.h"

// Reads an 8-bit RGB PNG with one IDAT chunk and no filtering, as the program
// writes them: its size, and its pixels, three bytes each, row after row.
// False for any other file.
bool ReadOwnPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& pixels);

// Reads any 8-bit RGB or RGBA PNG that is not interlaced, as other programs
// write them (several IDAT chunks, every filter), into an image of its
// colours, alpha left out. Nothing for any other file.
std::optional<Image> ReadPng(const std::string& path);
