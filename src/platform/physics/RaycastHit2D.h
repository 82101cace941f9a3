#pragma once

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

// What a 2D ray cast found; reads as false when nothing was hit (or the collider is gone since).
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Ref<Rigidbody2D> rigidbody;  // unset for a static collider
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};  // surface normal facing the ray; minus the direction when it started inside
  float distance = 0.0f;   // from the origin, 0 when it started inside
  float fraction = 0.0f;   // distance over the cast's length (0 for an unbounded cast)

  explicit operator bool() const { return static_cast<bool>(collider); }
  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

}  // namespace platform
