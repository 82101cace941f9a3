/*
 * Describes the circle in unscaled local units; Collider2D::Build applies the placement and the
 * radius scale.
 */
#include "platform/physics/CircleCollider2D.h"

namespace platform {

void CircleCollider2D::Describe(std::vector<ShapeGeometry>& out) const {
  ShapeGeometry circle;
  circle.kind = ShapeGeometry::Kind::Circle;
  circle.center = offset;
  circle.radius = radius;
  out.push_back(std::move(circle));
}

}  // namespace platform
