#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

struct ContactPoint2D {
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};   // from the other collider towards this one
  float separation = 0.0f;  // negative while overlapping
};

// One side's view of a contact, handed to OnCollisionEnter2D/Stay2D/Exit2D. `collider` is the
// other one, `otherCollider` the receiving side's own (the naming game code expects).
class Collision2D {
 public:
  Ref<Collider2D> collider;
  Ref<Collider2D> otherCollider;
  Ref<Rigidbody2D> rigidbody;            // the other collider's body; unset when it is static
  Ref<Rigidbody2D> otherRigidbody;       // this side's body
  std::vector<ContactPoint2D> contacts;  // empty on exit
  glm::vec2 relativeVelocity{0.0f};      // the other body's velocity minus this side's

  // The other collider's object (still readable when it was destroyed meanwhile).
  GameObject& gameObject() const { return collider.Get()->gameObject(); }
  Transform& transform() const { return gameObject().transform(); }
};

}  // namespace platform
