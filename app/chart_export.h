#pragma once

#include <optional>
#include <string>

#include "platform/drawing/image.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/files/whole_file.h"

// The file types a chart is written as.
enum class ChartFileType { Png, Svg };

// The type that a file name asks for by its ending, ".png" or ".svg" in any
// case; nothing for any other ending.
std::optional<ChartFileType> ChartFileTypeOf(const std::string& path);

// The chart as the client area shows it, for a file or the clipboard. The
// window draws everything twice: into its picture at the screen's
// resolution, and here, in units, since its last full repaint. Both come out
// with the margin bands laid over them as flat bands in the button-face
// colour, as they hide whatever was drawn under them; the plot area's frame
// stays as it was drawn, under any line drawn over it since.
class ChartExport {
 public:
  // A full repaint starts: the drawing starts again from the client area,
  // erased to the window colour.
  void Restart(int clientWidth, int clientHeight);
  // Where the window draws, in units, what it draws into its picture.
  RecordingCanvas& Drawing() { return drawing_; }

  // The window's picture as it is shown, pixel for pixel.
  Image ShownPicture(const Image& picture, double pixelRatio) const;
  // The drawing as SVG, in units, as `tallyscope-cli render` writes it.
  std::string Svg() const;
  // Writes the shown picture as PNG or the drawing as SVG, by the name's
  // ending (PNG for any other), whole or not at all: a file that cannot be
  // written in full stays as it was, and the result says why.
  FileWriteResult Write(const std::string& path, const Image& picture, double pixelRatio) const;

 private:
  RecordingCanvas drawing_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
};
