/*
 * Scales each shape's fractions to pixels and draws it on a transparent square canvas, in the
 * order given.
 */
#include "shapes.h"

namespace pitagoras::draw {

Canvas Paint(std::span<const Shape> shapes, int size) {
  Canvas canvas(size, size);
  for (const Shape& shape : shapes) {
    if (const auto* t = std::get_if<FilledTriangle>(&shape)) {
      canvas.fill_triangle(t->a.x * size, t->a.y * size, t->b.x * size, t->b.y * size,
                           t->c.x * size, t->c.y * size, t->color);
    } else {
      const auto& l = std::get<Line>(shape);
      // The width scales too: 0.125 at size 16 is a stroke 2 pixels thick.
      canvas.stroke(l.from.x * size, l.from.y * size, l.to.x * size, l.to.y * size, l.width * size,
                    l.color);
    }
  }
  return canvas;
}

}  // namespace pitagoras::draw
