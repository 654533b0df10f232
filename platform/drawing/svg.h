#pragma once

#include <string>

#include "platform/drawing/recording_canvas.h"

// Writes what the canvas recorded as an SVG picture of width x height, in
// drawing order: each fill a <rect>, each single-segment stroke a <line>,
// each longer stroke a <polyline>, holding a <title> when the stroke has a
// title. A stroke drawn again over itself, as the grid is at every paint, is
// written once.
std::string ToSvg(const RecordingCanvas& canvas, int width, int height);

// Writes text (an SVG picture) to a file. False when the file cannot be
// written in full.
bool WriteSvg(const std::string& svg, const std::string& path);
