/*
 * Turns the chart into output from two sources: the caller's pixel picture and a drawing recorded
 * here in client units. Restart sets the client size that both outputs use to place the margins,
 * so it has to run first. Margins are laid over copies, which leaves the recording free to take
 * further strokes.
 */
#include "app/chart_export.h"

#include <string_view>

#include "chart/screen_chart.h"
#include "chart/window_picture.h"
#include "platform/drawing/png.h"
#include "platform/drawing/svg.h"
#include "platform/registry/ascii_case.h"

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  // The size test comes first because the subtraction would wrap around for a text shorter than
  // the ending.
  return text.size() >= ending.size() && EqualsIgnoringAsciiCase(text.substr(text.size() - ending.size()), ending);
}

}  // namespace

std::optional<ChartFileType> ChartFileTypeOf(const std::string& path) {
  if (EndsWithIgnoringCase(path, ".png")) return ChartFileType::Png;
  if (EndsWithIgnoringCase(path, ".svg")) return ChartFileType::Svg;
  return std::nullopt;
}

void ChartExport::Restart(int clientWidth, int clientHeight) {
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  drawing_ = RecordingCanvas();
  drawing_.FillRect({0, 0, clientWidth, clientHeight}, clWindow);
}

// The bands around the plot area's pixels, where the window's margins lie.
Image ChartExport::ShownPicture(const Image& picture, double pixelRatio) const {
  Image shown = picture;
  const Rect plot = PlotAreaOnScreen(clientWidth_, clientHeight_, ScreenScale(pixelRatio));
  const int right = plot.left + plot.width;
  const int bottom = plot.top + plot.height;
  // Top and bottom bands span the full width, side bands only the plot's height. In a 100 by 80
  // picture with an 80 by 60 plot at (10, 5), the bottom band starts at 65 and the right one at
  // 90.
  shown.FillRect({0, 0, shown.Width(), plot.top}, clBtnFace);
  shown.FillRect({0, bottom, shown.Width(), shown.Height() - bottom}, clBtnFace);
  shown.FillRect({0, plot.top, plot.left, plot.height}, clBtnFace);
  shown.FillRect({right, plot.top, shown.Width() - right, plot.height}, clBtnFace);
  return shown;
}

std::string ChartExport::Svg() const {
  RecordingCanvas shown = drawing_;
  DrawMargins(shown, clientWidth_, clientHeight_);
  return ToSvg(shown, clientWidth_, clientHeight_);
}

FileWriteResult ChartExport::Write(const std::string& path, const Image& picture, double pixelRatio) const {
  if (ChartFileTypeOf(path) == ChartFileType::Svg) return WriteSvg(Svg(), path);
  return WritePng(ShownPicture(picture, pixelRatio), path);
}
