#pragma once

#include <string>

#include "platform/drawing/recording_canvas.h"
#include "platform/files/whole_file.h"

// Writes what the canvas recorded as an SVG picture of width x height, in
// drawing order: each fill a <rect>, each single-segment stroke a <line>,
// each longer stroke a <polyline>, dashed as its pen was and holding a
// <title> when the stroke has a title, each text a <text> element. A stroke
// drawn again over itself, as the grid is at every paint, is written once.
std::string ToSvg(const RecordingCanvas& canvas, int width, int height);

// Writes text (an SVG picture) to a file, whole or not at all (see
// WriteWholeFile): a file that cannot be written in full stays as it was.
FileWriteResult WriteSvg(const std::string& svg, const std::string& path);
