#pragma once

#include <glm/glm.hpp>

#include "platform/core/Ref.h"

namespace platform {

class Collider;
class GameObject;

// What a 3D ray cast found.
struct RaycastHit {
  Ref<Collider> collider;
  GameObject* gameObject = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // facing the ray
  float distance = 0.0f;
};

}  // namespace platform
