#pragma once

#include <glm/glm.hpp>

#include "platform/core/Ref.h"

namespace platform {

class Collider;
class GameObject;
class Transform;

// What a 3D ray cast found; reads as false when nothing was hit (or the collider is gone since).
// The object is the collider's, so a hit kept across frames never points at a destroyed object.
struct RaycastHit {
  Ref<Collider> collider;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // facing the ray
  float distance = 0.0f;

  explicit operator bool() const { return static_cast<bool>(collider); }
  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace platform
