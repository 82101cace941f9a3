/*
 * Describes the box as four corners around offset: size (2, 1) at offset 0 runs from (-1, -0.5) to
 * (1, 0.5).
 */
#include "platform/physics/BoxCollider2D.h"

namespace platform {

void BoxCollider2D::Describe(std::vector<ShapeGeometry>& out) const {
  glm::vec2 half = size * 0.5f;
  ShapeGeometry box;
  box.kind = ShapeGeometry::Kind::Polygon;
  box.points = {offset + glm::vec2(-half.x, -half.y), offset + glm::vec2(half.x, -half.y),
                offset + glm::vec2(half.x, half.y), offset + glm::vec2(-half.x, half.y)};
  out.push_back(std::move(box));
}

}  // namespace platform
