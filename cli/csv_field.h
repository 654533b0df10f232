#pragma once

#include <string>

// A field of a CSV line: as it is, or in quotes with its quotes doubled when
// it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);
