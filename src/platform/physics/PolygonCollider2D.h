#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A filled outline (any winding; concave outlines are split into triangles).
class PolygonCollider2D : public Collider2D {
 public:
  // Edits after the collider's first physics step apply at the next step.
  std::vector<glm::vec2> points;

 protected:
  void Describe(std::vector<ShapeGeometry>& out) const override;
  bool ShapeChanged(bool withPointLists) const override { return withPointLists && !SamePoints(points, builtPoints); }
  void RememberShape() override { builtPoints = points; }

 private:
  std::vector<glm::vec2> builtPoints;
};

}  // namespace platform
