#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace platform {

// A box in the object's local space (scaled and turned with it); a size of 0 on an axis makes a
// flat rectangle, as for the on-screen controls.
class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

 protected:
  bool IntersectLocal(glm::vec3 origin, glm::vec3 direction, float& t, glm::vec3& normal) const override;
};

}  // namespace platform
