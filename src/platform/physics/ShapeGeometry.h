#pragma once

#include <cstring>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// A collider's outline as its component describes it (in its object's local units, offset
// included) or, once placed, in the frame of the body that carries it.
struct ShapeGeometry {
  enum class Kind { Circle, Polygon, Chain };

  Kind kind = Kind::Polygon;
  glm::vec2 center{0.0f};         // circle
  float radius = 0.0f;            // circle
  std::vector<glm::vec2> points;  // polygon outline (any winding, convex or not) or open chain
};

// A polygon or chain outline from a component's points, moved by its offset.
inline ShapeGeometry OffsetOutline(ShapeGeometry::Kind kind, const std::vector<glm::vec2>& points, glm::vec2 offset) {
  ShapeGeometry shape;
  shape.kind = kind;
  shape.points.reserve(points.size());
  for (glm::vec2 p : points) {
    shape.points.push_back(p + offset);
  }
  return shape;
}

// Whether two point lists hold the same bits (cheaper than comparing floats one by one, and a
// point that is not a number does not read as changed on every step).
inline bool SamePoints(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec2)) == 0);
}

}  // namespace platform
