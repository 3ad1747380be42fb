/*
 * Checks the SVG text made from a list of shapes. Two tests compare the whole document, so
 * spacing, attribute order and line ends count too, and the last one counts the elements of the
 * icon's picture.
 */
#include "tools/make_icons/svg_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "draw/shapes.h"
#include "ui/icon/icon.h"

namespace pitagoras::tools {
namespace {

using draw::FilledTriangle;
using draw::Line;
using draw::Shape;

constexpr char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" "
    "viewBox=\"0 0 200 200\">\n";

TEST(SvgDocument, DrawsEachShapeInOrderScaledToTheSize) {
  // Coordinates are fractions of the picture's side: at 200, 0.1 becomes 20 and the line's width
  // of 1/16 becomes 12.5.
  const std::vector<Shape> shapes{
      FilledTriangle{{0.1, 0.9}, {0.9, 0.9}, {0.1, 0.3}, {255, 224, 96}},
      Line{{0.1, 0.9}, {0.9, 0.3}, 1 / 16.0, {0, 64, 160}},
  };
  EXPECT_EQ(SvgDocument(shapes, 200),
            std::string(kHeader) +
                "  <polygon points=\"20,180 180,180 20,60\" fill=\"#ffe060\"/>\n"
                "  <line x1=\"20\" y1=\"180\" x2=\"180\" y2=\"60\" "
                "stroke=\"#0040a0\" stroke-width=\"12.5\" "
                "stroke-linecap=\"round\"/>\n"
                "</svg>\n");
}

TEST(SvgDocument, OfNoShapesIsAnEmptyPicture) {
  EXPECT_EQ(SvgDocument({}, 200), std::string(kHeader) + "</svg>\n");
}

TEST(SvgDocument, HoldsOneElementPerShapeOfTheIcon) {
  const std::string svg = SvgDocument(IconShapes(), 256);
  std::size_t elements = 0;
  // Two spaces before the bracket mark a shape's line; the header's lines and the closing tag
  // start at the margin.
  for (std::size_t at = svg.find("  <"); at != std::string::npos; at = svg.find("  <", at + 1))
    ++elements;
  EXPECT_EQ(elements, IconShapes().size());
}

}  // namespace
}  // namespace pitagoras::tools
