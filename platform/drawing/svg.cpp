#include "platform/drawing/svg.h"

#include <string>
#include <set>
#include <sstream>

namespace {

// Text as the content of an element: the characters that mark up escaped,
// and the control characters that XML does not allow replaced by U+FFFD.
std::string XmlText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
          out += "\xEF\xBF\xBD";
        } else {
          out += c;
        }
    }
  }
  return out;
}

// The end of a stroke's element: a title element holding its title, if it
// has one, for a browser to show on hover.
std::string ElementEnd(const Stroke& stroke, const char* name) {
  if (stroke.title.empty()) return "/>";
  return "><title>" + XmlText(stroke.title) + "</title></" + name + ">";
}

std::string LineElement(const Stroke& stroke) {
  std::ostringstream out;
  out << "<line x1=\"" << stroke.points[0].x << "\" y1=\"" << stroke.points[0].y << "\" x2=\""
      << stroke.points[1].x << "\" y2=\"" << stroke.points[1].y << "\" stroke=\"" << ToHex(stroke.color)
      << '"' << ElementEnd(stroke, "line");
  return out.str();
}

std::string PolylineElement(const Stroke& stroke) {
  std::ostringstream out;
  out << "<polyline points=\"";
  for (std::size_t i = 0; i < stroke.points.size(); ++i) {
    out << (i ? " " : "") << stroke.points[i].x << ',' << stroke.points[i].y;
  }
  out << "\" stroke=\"" << ToHex(stroke.color) << "\" fill=\"none\"" << ElementEnd(stroke, "polyline");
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
