/*
 * Turns a figure into a picture in memory, SVG text or a file. Both formats paint the scene
 * through PaintShown, one onto pixels and the other onto a recording canvas, so they share one
 * drawing order.
 */
#include "chart/chart_export.h"

#include <utility>

#include "chart/lay_out.h"
#include "platform/ascii_case.h"
#include "platform/drawing/label_font.h"
#include "platform/drawing/png.h"
#include "platform/drawing/raster_canvas.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/svg.h"

namespace {

void PaintShown(const ChartScene& scene, Canvas& canvas, const ScreenScale& scale) {
  // The bands must come before the margin text, or they would cover it.
  PaintScene(scene, canvas, scale, MarginBands::Painted);
  PaintMarginText(scene, canvas, scale, LabelTextWidth);
}

}  // namespace

ChartScene FileScene(std::shared_ptr<const Figure> figure, int width, int height) {
  return LayOut(std::move(figure), width, height, FileTextMetrics());
}

std::optional<ChartFileType> ChartFileTypeOf(const std::string& path) {
  if (EndsWithIgnoringAsciiCase(path, ".png")) return ChartFileType::Png;
  if (EndsWithIgnoringAsciiCase(path, ".svg")) return ChartFileType::Svg;
  return std::nullopt;
}

Image ShownPicture(const ChartScene& scene, double pixelRatio) {
  const ScreenScale scale(pixelRatio);
  Image picture(scale.PixelsIn(scene.layout.ClientWidth), scale.PixelsIn(scene.layout.ClientHeight), clWindow);
  RasterCanvas canvas(picture);
  PaintShown(scene, canvas, scale);
  return picture;
}

std::string ShownSvg(const ChartScene& scene) {
  RecordingCanvas drawing;
  // Recorded at scale 1, so coordinates stay in units and WriteChart's pixelRatio affects PNG
  // alone.
  PaintShown(scene, drawing, ScreenScale(1));
  return ToSvg(drawing, scene.layout.ClientWidth, scene.layout.ClientHeight);
}

FileWriteResult WriteChart(const std::string& path, const ChartScene& scene, double pixelRatio) {
  // An unknown ending yields nullopt, which compares unequal to Svg and so falls through to PNG.
  if (ChartFileTypeOf(path) == ChartFileType::Svg) return WriteSvg(ShownSvg(scene), path);
  return WritePng(ShownPicture(scene, pixelRatio), path);
}
