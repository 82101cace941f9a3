#pragma once

// Triangles in the object's local space, hit from either side. The shape is given as a flat
// outline (filled, in the local xy plane), as triangles, or, when neither is given, taken from
// the shape source: a function the render layer installs that returns an object's drawn
// triangles. Switching the collider off (SetEnabled) takes it out of ray casts.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
 public:
  using ShapeSource = std::function<std::vector<glm::vec3>(const GameObject&)>;

  // Replaces the shape with the filled outline (z = 0).
  void SetOutline(const std::vector<glm::vec2>& outline);
  // Replaces the shape; three vertices per triangle.
  void SetTriangles(std::vector<glm::vec3> triangles);
  const std::vector<glm::vec3>& triangles() const;
  // Asks the shape source again at the next ray cast (after the drawn shape changed).
  void RefreshShape();

  static void SetShapeSource(ShapeSource source);

 protected:
  bool IntersectLocal(glm::vec3 origin, glm::vec3 direction, float& t, glm::vec3& normal) const override;

 private:
  void EnsureShape() const;
  void UpdateBounds() const;

  // Filled lazily from the shape source, hence mutable.
  mutable std::vector<glm::vec3> tris;
  mutable bool hasOwnShape = false;
  mutable bool hasAskedSource = false;
  mutable glm::vec3 boundsMin{0.0f};
  mutable glm::vec3 boundsMax{0.0f};

  static inline ShapeSource shapeSource;
};

}  // namespace platform
