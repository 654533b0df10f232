#include "platform/drawing/svg.h"

#include <set>
#include <sstream>

namespace {

std::string LineElement(const Stroke& stroke) {
  std::ostringstream out;
  out << "<line x1=\"" << stroke.points[0].x << "\" y1=\"" << stroke.points[0].y << "\" x2=\""
      << stroke.points[1].x << "\" y2=\"" << stroke.points[1].y << "\" stroke=\"" << ToHex(stroke.color)
      << "\"/>";
  return out.str();
}

std::string PolylineElement(const Stroke& stroke) {
  std::ostringstream out;
  out << "<polyline points=\"";
  for (std::size_t i = 0; i < stroke.points.size(); ++i) {
    out << (i ? " " : "") << stroke.points[i].x << ',' << stroke.points[i].y;
  }
  out << "\" stroke=\"" << ToHex(stroke.color) << "\" fill=\"none\"/>";
  return out.str();
}

std::string RectElement(const Fill& fill) {
  std::ostringstream out;
  out << "<rect x=\"" << fill.rect.left << "\" y=\"" << fill.rect.top << "\" width=\"" << fill.rect.width
      << "\" height=\"" << fill.rect.height << "\" fill=\"" << ToHex(fill.color) << "\"/>";
  return out.str();
}

}  // namespace

std::string ToSvg(const RecordingCanvas& canvas, int width, int height) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height
      << "\" shape-rendering=\"crispEdges\" stroke-width=\"1\">\n";
  std::set<std::string> strokesWritten;
  for (const CanvasItem& item : canvas.Items()) {
    if (const Fill* fill = std::get_if<Fill>(&item)) {
      out << RectElement(*fill) << '\n';
      continue;
    }
    const Stroke& stroke = std::get<Stroke>(item);
    std::string element = stroke.points.size() > 2 ? PolylineElement(stroke) : LineElement(stroke);
    if (strokesWritten.insert(element).second) out << element << '\n';
  }
  out << "</svg>\n";
  return out.str();
}

FileWriteResult WriteSvg(const std::string& svg, const std::string& path) { return WriteWholeFile(path, svg); }
