#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A filled outline (any winding; concave outlines are split into triangles).
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<glm::vec2> points;

 protected:
  void Describe(std::vector<ShapeGeometry>& out) const override;
  bool ShapeChanged() const override { return points != builtPoints; }
  void RememberShape() override { builtPoints = points; }

 private:
  std::vector<glm::vec2> builtPoints;
};

}  // namespace platform
