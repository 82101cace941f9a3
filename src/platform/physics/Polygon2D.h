#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// Plane polygon helpers for colliders: outlines of any winding, without self-intersections.
class Polygon2D {
 public:
  using Triangle = std::array<glm::vec2, 3>;

  // Positive for a counter-clockwise outline.
  static float SignedArea(const std::vector<glm::vec2>& outline);
  static bool IsConvex(const std::vector<glm::vec2>& outline);
  // Ear clipping; drops repeated and collinear points. Empty when the outline has no area.
  static std::vector<Triangle> Triangulate(const std::vector<glm::vec2>& outline);
};

}  // namespace platform
