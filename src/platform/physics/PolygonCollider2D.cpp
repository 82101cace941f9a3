#include "platform/physics/PolygonCollider2D.h"

namespace platform {

void PolygonCollider2D::Describe(std::vector<ShapeGeometry>& out) const {
  ShapeGeometry polygon;
  polygon.kind = ShapeGeometry::Kind::Polygon;
  polygon.points.reserve(points.size());
  for (glm::vec2 p : points) {
    polygon.points.push_back(p + offset);
  }
  out.push_back(std::move(polygon));
}

}  // namespace platform
