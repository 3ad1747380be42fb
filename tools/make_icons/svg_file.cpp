/*
 * Turns shapes into SVG text, one element for each: a filled triangle becomes a polygon, a line a
 * stroke with round ends. SvgDocument scales places and widths by size, and Number and Color write
 * them as attribute values.
 */
#include "svg_file.h"

#include <charconv>
#include <cstdio>

namespace pitagoras::tools {

namespace {

std::string Number(double value) {
  char text[32];
  // to_chars ignores the locale, so the decimal sign is a point; a comma would split one
  // coordinate in two. It writes no terminator, hence the use of end.
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
  return {text, end};
}

std::string Color(draw::Rgb color) {
  // Seven characters and the terminator fill text exactly: {255, 224, 96} gives #ffe060.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
  return text;
}

}  // namespace

std::string SvgDocument(std::span<const draw::Shape> shapes, int size) {
  const auto at = [size](double units) { return Number(units * size); };
  const auto point = [&](draw::Point p) { return at(p.x) + "," + at(p.y); };
  const std::string side = std::to_string(size);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side + "\">\n";
  for (const draw::Shape& shape : shapes) {
    if (const auto* t = std::get_if<draw::FilledTriangle>(&shape)) {
      svg += "  <polygon points=\"" + point(t->a) + " " + point(t->b) + " " + point(t->c) +
             "\" fill=\"" + Color(t->color) + "\"/>\n";
    } else {
      const auto& l = std::get<draw::Line>(shape);
      svg += "  <line x1=\"" + at(l.from.x) + "\" y1=\"" + at(l.from.y) + "\" x2=\"" + at(l.to.x) +
             "\" y2=\"" + at(l.to.y) + "\" stroke=\"" + Color(l.color) + "\" stroke-width=\"" +
             at(l.width) + "\" stroke-linecap=\"round\"/>\n";
    }
  }
  return svg + "</svg>\n";
}

}  // namespace pitagoras::tools
