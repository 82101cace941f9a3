/*
 * Describes the collider to its base class as one polygon outline.
 */
#include "platform/physics/PolygonCollider2D.h"

namespace platform {

void PolygonCollider2D::Describe(std::vector<ShapeGeometry>& out) const {
  out.push_back(OffsetOutline(ShapeGeometry::Kind::Polygon, points, offset));
}

}  // namespace platform
