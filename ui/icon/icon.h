// The program's icon, a 3-4-5 right triangle, as shapes in units of the
// icon's size: the windows' icon and the icon files are drawn from it.
#pragma once

#include <span>

#include "draw/shapes.h"

namespace pitagoras {

std::span<const draw::Shape> IconShapes();

}  // namespace pitagoras
