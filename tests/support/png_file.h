#pragma once

// PNG files that this program wrote, read back for tests.

#include <string>
#include <vector>

// Reads an 8-bit RGB PNG with one IDAT chunk and no filtering, as the program
// writes them: its size, and its pixels, three bytes each, row after row.
// False for any other file.
bool ReadOwnPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& pixels);
