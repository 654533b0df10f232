#pragma once

#include <string>
#include <vector>

class QMimeData;

// The local files that a drop on a Qt widget carries, in order, as UTF-8
// paths; other things dropped (web links, text) are left out.
std::vector<std::string> DroppedFiles(const QMimeData& dropped);
