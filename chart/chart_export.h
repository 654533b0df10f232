#pragma once

#include <memory>
#include <optional>
#include <string>

#include "chart/chart_scene.h"
#include "platform/drawing/image.h"
#include "platform/files/whole_file.h"

// The file types a chart is written as.
enum class ChartFileType { Png, Svg };

// The type that a file name asks for by its ending, ".png" or ".svg" in any
// case; nothing for any other ending.
std::optional<ChartFileType> ChartFileTypeOf(const std::string& path);

// The chart for a file or the clipboard: the figure laid out with the file
// font's text (FileTextMetrics), drawn with the margin bands in the
// button-face colour over whatever was drawn under them, and what the
// margins say (axis title, labels, legend) over them; the plot area's frame
// stays as it was drawn, under any line drawn over it since.

// The figure laid out for a file of a client area that size.
ChartScene FileScene(std::shared_ptr<const Figure> figure, int width, int height);

// Pixel for pixel at the screen's resolution.
Image ShownPicture(const ChartScene& scene, double pixelRatio);
// As SVG, in units, as `tallyscope-cli render` writes it.
std::string ShownSvg(const ChartScene& scene);
// Writes the picture as PNG or the drawing as SVG, by the name's ending (PNG
// for any other), whole or not at all: a file that cannot be written in full
// stays as it was, and the result says why.
FileWriteResult WriteChart(const std::string& path, const ChartScene& scene, double pixelRatio);
