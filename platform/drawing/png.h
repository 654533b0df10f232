#pragma once

#include <string>

#include "platform/drawing/image.h"

// Writes the image as an 8-bit RGB PNG file. False when the file cannot be
// written in full.
bool WritePng(const Image& image, const std::string& path);
