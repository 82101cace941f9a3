#pragma once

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

}  // namespace platform
