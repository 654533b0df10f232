#include "platform/drawing/svg.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 character at the start of `text` that
// XML allows, or 0: a byte that starts no such character, a character cut
// short or written too long, a surrogate, U+FFFE or U+FFFF, or a control
// character other than tab and the line ends.
std::size_t XmlCharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return first >= 0x20 || first == '\t' || first == '\n' || first == '\r' ? 1 : 0;
  const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
  if (length == 0 || text.size() < length) return 0;
  char32_t code = first & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(k) & 0x3F);
  }
  constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
      code == 0xFFFF) {
    return 0;
  }
  return length;
}

// Text as the content of an element: the characters
// that mark up escaped, and every byte that is not part of a character XML
// allows (a control character, or bytes that are not UTF-8, as a file name
// may hold) replaced by U+FFFD.
std::string XmlText(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = XmlCharacterLength(std::string_view(text).substr(at));
    switch (length == 0 ? '\0' : text[at]) {
      case '\0':
        out += kReplacement;
        break;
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
        out.append(text, at, length);
    }
    at += std::max<std::size_t>(length, 1);
  }
  return out;
}

// A dashed stroke's dashes, as its attribute; nothing for a solid one.
std::string DashAttribute(const Stroke& stroke) {
  if (stroke.dash.empty()) return {};
  std::string lengths;
  for (const int length : stroke.dash) lengths += (lengths.empty() ? "" : " ") + std::to_string(length);
  return " stroke-dasharray=\"" + lengths + '"';
}

// The end of a stroke's element: a title element holding its title, if it
// has one, for a browser to show on hover.
std::string ElementEnd(const Stroke& stroke, const char* name) {
  if (stroke.title.empty()) return "/>";
  return "><title>" + XmlText(stroke.title) + "</title></" + name + ">";
}

// Strokes run through the middles of what they cover: a one-pixel stroke
// through a pixel's middle covers that pixel's row or column alone, where
// one through its corner (the whole number) would straddle two and a
// renderer may draw either. A stroke `width` pixels wide covers the square
// of that side from the pixel right and down: its middle lies width / 2
// from the pixel's corner.
std::string Middle(int pixel, int width) {
  const std::int64_t halves = 2 * std::int64_t{pixel} + width;
  const std::string whole = std::to_string((halves < 0 ? -halves : halves) / 2);
  return (halves < 0 ? "-" : "") + whole + (halves % 2 == 0 ? "" : ".5");
}

// A stroke covers the pixels the canvas draws: from its first pixel whole
// to its last one left out. A first segment along a row or a column
// therefore starts at the far edge of its first pixel's square, and a last
// one stops at the near edge of its end pixel's (whole numbers there); a
// slanted segment starts and ends in the middles.
std::string Edge(int pixel, bool towardsLarger, bool first, int width) {
  if (first) return std::to_string(towardsLarger ? pixel : pixel + width);
  return std::to_string(towardsLarger ? pixel + width - 1 : pixel + 1);
}

// A stroke's first point (from = the point itself, to = the next) or its
// last (from = the point before, to = the point itself).
std::string Place(Point from, Point to, bool first, int width) {
  const Point at = first ? from : to;
  if (from.y == to.y && from.x != to.x) return Edge(at.x, to.x > from.x, first, width) + ',' + Middle(at.y, width);
  if (from.x == to.x && from.y != to.y) return Middle(at.x, width) + ',' + Edge(at.y, to.y > from.y, first, width);
  return Middle(at.x, width) + ',' + Middle(at.y, width);
}

// The stroke's points as SVG's "x,y" pairs.
std::vector<std::string> Places(const Stroke& stroke) {
  std::vector<std::string> places;
  const std::size_t last = stroke.points.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    const Point at = stroke.points[i];
    if (i == 0) {
      places.push_back(Place(at, stroke.points[1], true, stroke.width));
    } else if (i == last) {
      places.push_back(Place(stroke.points[i - 1], at, false, stroke.width));
    } else {
      places.push_back(Middle(at.x, stroke.width) + ',' + Middle(at.y, stroke.width));
    }
  }
  return places;
}

// A stroke wider than the drawing's one pixel, as its attribute.
std::string WidthAttribute(const Stroke& stroke) {
  return stroke.width == 1 ? std::string() : " stroke-width=\"" + std::to_string(stroke.width) + '"';
}

std::string LineElement(const Stroke& stroke) {
  const std::vector<std::string> places = Places(stroke);
  const auto coordinate = [&](std::size_t point, bool y) {
    const std::size_t comma = places[point].find(',');
    return y ? places[point].substr(comma + 1) : places[point].substr(0, comma);
  };
  std::ostringstream out;
  out << "<line x1=\"" << coordinate(0, false) << "\" y1=\"" << coordinate(0, true) << "\" x2=\""
      << coordinate(1, false) << "\" y2=\"" << coordinate(1, true) << "\" stroke=\"" << ToHex(stroke.color) << '"'
      << WidthAttribute(stroke) << DashAttribute(stroke) << ElementEnd(stroke, "line");
  return out.str();
}

std::string PolylineElement(const Stroke& stroke) {
  std::ostringstream out;
  out << "<polyline points=\"";
  const std::vector<std::string> places = Places(stroke);
  for (std::size_t i = 0; i < places.size(); ++i) out << (i ? " " : "") << places[i];
  out << "\" stroke=\"" << ToHex(stroke.color) << "\" fill=\"none\"" << WidthAttribute(stroke) << DashAttribute(stroke)
      << ElementEnd(stroke, "polyline");
  return out.str();
}

std::string RectElement(const Fill& fill) {
  std::ostringstream out;
  out << "<rect x=\"" << fill.rect.left << "\" y=\"" << fill.rect.top << "\" width=\"" << fill.rect.width
      << "\" height=\"" << fill.rect.height << "\" fill=\"" << ToHex(fill.color) << "\"/>";
  return out.str();
}

// Text as text, for a reader to copy, in a plain sans-serif face of the
// labels' size, its baseline where the label font puts it in its line (10
// of 13 rows down): renderers differ in where they put a "central" baseline.
std::string TextElement(const Text& text) {
  const char* anchor = text.anchor == TextAnchor::Start ? "start" : text.anchor == TextAnchor::Middle ? "middle" : "end";
  std::ostringstream out;
  out << "<text x=\"" << text.x << "\" y=\"" << text.top + (text.height * 10 + 6) / 13 << "\" text-anchor=\"" << anchor
      << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"11\" fill=\"" << ToHex(text.color) << "\">"
      << XmlText(text.text) << "</text>";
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
    if (const Text* text = std::get_if<Text>(&item)) {
      out << TextElement(*text) << '\n';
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
