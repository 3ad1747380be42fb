// The icon's shapes as an SVG document.
#pragma once

#include <span>
#include <string>

#include "draw/shapes.h"

namespace pitagoras::tools {

// A picture of size x size user units; the shapes are in units of size.
std::string SvgDocument(std::span<const draw::Shape> shapes, int size);

}  // namespace pitagoras::tools
