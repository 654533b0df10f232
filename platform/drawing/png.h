#pragma once

#include <string>

#include "platform/drawing/image.h"
#include "platform/files/whole_file.h"

// Writes the image as an 8-bit RGB PNG file, whole or not at all (see
// WriteWholeFile): a file that cannot be written in full stays as it was.
FileWriteResult WritePng(const Image& image, const std::string& path);
