#include "chart/chart_scene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// A polyline `width` pixels thick.
void WidePolyline(Canvas& canvas, const std::vector<Point>& points, int width) {
  canvas.SetPenWidth(width);
  canvas.MoveTo(points.front().x, points.front().y);
  for (std::size_t k = 1; k < points.size(); ++k) canvas.LineTo(points[k].x, points[k].y);
  canvas.SetPenWidth(1);
}

// A row across the whole client width, as thick as the scale's lines.
void PaintRow(int row, const PlotLayout& layout, Canvas& canvas, const ScreenScale& scale) {
  for (int thickness = 0; thickness < scale.LineWidth(); ++thickness) {
    canvas.MoveTo(0, row + thickness);
    canvas.LineTo(scale.PixelsIn(layout.ClientWidth), row + thickness);
  }
}

// The grid's rows from the zero line up: the chart's own, Step units apart
// (with a step of 0 every row lies on the zero line, and drawing it again
// changes nothing: one row gives the picture of millions), or the fitted
// view's, one at each round step of its scores.
std::vector<std::int32_t> GridRows(const PlotLayout& layout, const Figure& figure) {
  if (figure.scales) return ScoreMarks(AxesOf(layout, figure), figure.scales->scores);
  const GridLines grid = layout.Grid();
  const std::int32_t distinctRows = grid.Step == 0 ? std::min(grid.Count, 1) : grid.Count;
  std::vector<std::int32_t> rows;
  std::int32_t y = layout.ZeroLineY();
  for (std::int32_t k = 1; k <= distinctRows; ++k) {
    rows.push_back(y);
    y -= grid.Step;
  }
  return rows;
}

// The part of the rectangle inside the area, if any.
std::optional<Rect> Within(const Rect& rect, const Rect& area) {
  const int left = std::max(rect.left, area.left);
  const int top = std::max(rect.top, area.top);
  const int right = std::min(rect.left + rect.width, area.left + area.width);
  const int bottom = std::min(rect.top + rect.height, area.top + area.height);
  if (left >= right || top >= bottom) return std::nullopt;
  return Rect{left, top, right - left, bottom - top};
}

// The part of the segment from `from` to `to` inside the area (Liang and
// Barsky's clipping), its ends rounded onto the area's pixels.
std::optional<std::pair<Point, Point>> ClippedSegment(Point from, Point to, const Rect& area) {
  // In doubles: points far off the plot may lie more than 2^31 pixels apart.
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  double enter = 0;
  double leave = 1;
  // Keeps the part where distance + t * along >= 0, the inner side of one edge.
  const auto inside = [&](double along, double distance) {
    if (along == 0) return distance >= 0;
    const double t = -distance / along;
    if (along > 0) enter = std::max(enter, t);
    if (along < 0) leave = std::min(leave, t);
    return enter <= leave;
  };
  const int right = area.left + area.width - 1;
  const int bottom = area.top + area.height - 1;
  if (!inside(dx, static_cast<double>(from.x) - area.left) || !inside(-dx, static_cast<double>(right) - from.x) ||
      !inside(dy, static_cast<double>(from.y) - area.top) || !inside(-dy, static_cast<double>(bottom) - from.y)) {
    return std::nullopt;
  }
  const auto at = [&](double t) {
    return Point{std::clamp(static_cast<int>(std::lround(from.x + t * dx)), area.left, right),
                 std::clamp(static_cast<int>(std::lround(from.y + t * dy)), area.top, bottom)};
  };
  return std::pair{at(enter), at(leave)};
}

// The polyline cut to the area: the runs of it inside, each starting or
// ending where the polyline crosses the area's edge. A run between points
// inside the area stays inside, as a line's pixels lie between its ends.
std::vector<std::vector<Point>> RunsWithin(const std::vector<Point>& points, const Rect& area) {
  std::vector<std::vector<Point>> runs;
  bool runOpen = false;
  for (std::size_t k = 1; k < points.size(); ++k) {
    const auto clipped = ClippedSegment(points[k - 1], points[k], area);
    if (!clipped) {
      runOpen = false;
      continue;
    }
    if (!runOpen) runs.push_back({clipped->first});
    runs.back().push_back(clipped->second);
    runOpen = clipped->second == points[k];
  }
  return runs;
}

// Where a pen `width` pixels wide may stand for its square, which reaches
// right of and below its pixel, to cover pixels of the plot area alone.
Rect PenPlaces(const Rect& plot, int width) {
  return {plot.left, plot.top, plot.width - (width - 1), plot.height - (width - 1)};
}

// A side of the square that ends a line early, in units.
constexpr int kEndMark = 6;

// The square centred where the line's last point is drawn, cut to the plot area.
void PaintEndMark(const Point& last, Color color, int lineWidth, const Rect& plot, Canvas& canvas,
                  const ScreenScale& scale) {
  const int side = scale.PixelsIn(kEndMark);
  const int centreOffset = (lineWidth - 1) / 2;
  const Rect mark{last.x + centreOffset - side / 2, last.y + centreOffset - side / 2, side, side};
  if (const std::optional<Rect> shown = Within(mark, plot)) canvas.FillRect(*shown, color);
}

// Each of the line's points within the axes' turns on the pixel where it
// falls, in the line's dashes. In the clear look the line is two units
// wide, cut to the plot area's pixels (a zoom's last turn lies on the
// plot's right edge, a value may lie above the scale's top), and ends in a
// square where its records end early or where it has a single point; the
// chart's own picture draws wherever its points fall.
void PaintLine(const ChartLine& line, const ChartAxes& axes, PaintLook look, const Rect& plot, Canvas& canvas,
               const ScreenScale& scale) {
  std::vector<Point> points;
  std::int32_t lastTurn = 0;
  for (const PlottedPoint& point : line.points) {
    if (point.turn < axes.FirstTurn() || point.turn > axes.LastTurn()) continue;
    points.push_back(scale.PixelOf(axes.PointOf(point)));
    lastTurn = point.turn;
  }
  if (points.empty()) return;
  const int width = scale.LineWidth() * (look == PaintLook::Clear ? 2 : 1);
  canvas.SetPenColor(line.color);
  canvas.SetPenDash(DashPixels(line.dash, scale));
  if (look == PaintLook::Clear) {
    for (const std::vector<Point>& run : RunsWithin(points, PenPlaces(plot, width))) WidePolyline(canvas, run, width);
  } else {
    WidePolyline(canvas, points, width);
  }
  canvas.SetPenDash({});
  const bool endsEarly = line.lastRecord == lastTurn || points.size() == 1;
  if (look == PaintLook::Clear && endsEarly) PaintEndMark(points.back(), line.color, width, plot, canvas, scale);
}

// The grid, then each line under its title. Without a scale no line is
// drawn: a value would be divided by nothing.
void PaintLines(const SaveLines& paint, const PlotLayout& layout, const Figure& figure, Canvas& canvas,
                const ScreenScale& scale) {
  canvas.SetPenColor(figure.look == PaintLook::Clear ? kLightGrid : clBlack);
  for (const std::int32_t row : GridRows(layout, figure)) PaintRow(scale.PixelOf(row), layout, canvas, scale);
  const ChartAxes axes = AxesOf(layout, figure);
  const Rect plot = layout.PlotAreaOn(scale);
  for (const ChartLine& line : paint.lines) {
    canvas.SetTitle(line.title);
    if (HasScale(figure)) PaintLine(line, axes, figure.look, plot, canvas, scale);
  }
  canvas.SetTitle({});
}

// The frame's one-unit edges as lines as thick as the scale's: the shadow up
// the left edge and along the top, the highlight down the right edge and
// back along the bottom, which starts where the unit after the left edge
// does, so that the two meet at the corners as the one-pixel frame's do.
// Each thickness is one more one-pixel line inside the last.
void PaintFrame(const PlotLayout& layout, Canvas& canvas, const ScreenScale& scale) {
  const Rect plot = layout.PlotArea();
  const int width = scale.LineWidth();
  const int left = scale.PixelOf(plot.left);
  const int top = scale.PixelOf(plot.top);
  const int right = scale.PixelOf(plot.left + plot.width - 1);
  const int bottom = scale.PixelOf(plot.top + plot.height - 1);
  const int afterLeft = scale.PixelOf(plot.left + 1);
  canvas.SetPenColor(clBtnShadow);
  for (int k = 0; k < width; ++k) {
    canvas.MoveTo(left + k, bottom + width - 1);
    canvas.LineTo(left + k, top + k);
    canvas.LineTo(right, top + k);
  }
  canvas.SetPenColor(clBtnHighlight);
  for (int k = 0; k < width; ++k) {
    canvas.MoveTo(right + k, top);
    canvas.LineTo(right + k, bottom + k);
    canvas.LineTo(afterLeft - 1, bottom + k);
  }
}

// The bands around the plot area's pixels: along the top and the bottom,
// then beside it.
void PaintMargins(const PlotLayout& layout, Canvas& canvas, const ScreenScale& scale) {
  const Rect plot = layout.PlotAreaOn(scale);
  const int width = scale.PixelsIn(layout.ClientWidth);
  const int height = scale.PixelsIn(layout.ClientHeight);
  const int right = plot.left + plot.width;
  const int bottom = plot.top + plot.height;
  canvas.FillRect({0, 0, width, plot.top}, clBtnFace);
  canvas.FillRect({0, bottom, width, height - bottom}, clBtnFace);
  canvas.FillRect({0, plot.top, plot.left, plot.height}, clBtnFace);
  canvas.FillRect({right, plot.top, width - right, plot.height}, clBtnFace);
}

}  // namespace

ChartAxes AxesOf(const PlotLayout& layout, const Figure& figure) {
  if (!figure.scales) return layout.Axes();
  const FittedScales& fit = *figure.scales;
  return ChartAxes(layout.Box(), static_cast<std::int32_t>(fit.turns.top), fit.scores.top, FarValues::Held,
                   fit.firstTurn, fit.scores.bottom, fit.lowestOnTop, fit.scores.logarithmic);
}

namespace {

// The x where text aligned so in the box is anchored, and the anchor.
std::pair<int, TextAnchor> AnchorIn(const Rect& box, TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return {box.left, TextAnchor::Start};
    case TextAlign::Center:
      return {box.left + box.width / 2, TextAnchor::Middle};
    case TextAlign::Right:
      break;
  }
  return {box.left + box.width, TextAnchor::End};
}

// A box in units, filled on the pixels it covers.
void FillBox(const Rect& box, Color color, Canvas& canvas, const ScreenScale& scale) {
  const int left = scale.PixelOf(box.left);
  const int top = scale.PixelOf(box.top);
  canvas.FillRect({left, top, scale.PixelOf(box.left + box.width) - left, scale.PixelOf(box.top + box.height) - top},
                  color);
}

void PaintMarginItem(const MarginItem& item, Canvas& canvas, const ScreenScale& scale) {
  if (const PlacedSwatch* swatch = std::get_if<PlacedSwatch>(&item)) {
    FillBox(swatch->box, swatch->color, canvas, scale);
  } else if (const PlacedOutline* outline = std::get_if<PlacedOutline>(&item)) {
    FillBox(outline->box, clBtnText, canvas, scale);
  } else {
    const PlacedText& text = std::get<PlacedText>(item);
    const auto [x, anchor] = AnchorIn(text.box, text.align);
    canvas.DrawText(scale.PixelOf(x), scale.PixelOf(text.box.top), scale.PixelOf(text.box.height) - scale.PixelOf(0),
                    text.text, text.color.value_or(clBtnText), anchor);
  }
}

}  // namespace

void PaintMarginText(const ChartScene& scene, Canvas& canvas, const ScreenScale& scale, const TextWidth& width) {
  for (const MarginItem& item : PlaceMarginText(scene.text, scene.layout, width).items) {
    PaintMarginItem(item, canvas, scale);
  }
}

void PaintItem(const ChartScene& scene, const FigureItem& item, Canvas& canvas, const ScreenScale& scale) {
  if (const SaveLines* paint = std::get_if<SaveLines>(&item)) {
    PaintLines(*paint, scene.layout, *scene.figure, canvas, scale);
  } else {
    PaintFrame(scene.layout, canvas, scale);
  }
}

namespace {

// Where the bands go among the items: after the last paint.
std::size_t BandsPlace(const std::vector<FigureItem>& items) {
  std::size_t place = 0;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (std::holds_alternative<SaveLines>(items[k])) place = k + 1;
  }
  return place;
}

}  // namespace

void PaintScene(const ChartScene& scene, Canvas& canvas, const ScreenScale& scale, MarginBands bands) {
  canvas.FillRect({0, 0, scale.PixelsIn(scene.layout.ClientWidth), scale.PixelsIn(scene.layout.ClientHeight)},
                  clWindow);
  const std::vector<FigureItem>& items = scene.figure->items;
  const std::size_t bandsPlace = bands == MarginBands::Painted ? BandsPlace(items) : SIZE_MAX;
  for (std::size_t k = 0; k <= items.size(); ++k) {
    if (k == bandsPlace) PaintMargins(scene.layout, canvas, scale);
    if (k < items.size()) PaintItem(scene, items[k], canvas, scale);
  }
}
