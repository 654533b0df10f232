#pragma once

#include <string>
#include <vector>

struct HDROP__;  // what shellapi.h's HDROP points to

// The files of a drop on a window (WM_DROPFILES), in order, as UTF-8 paths.
// The drop stays the caller's to finish (DragFinish).
std::vector<std::string> DroppedFiles(HDROP__* drop);
