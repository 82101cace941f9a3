#pragma once

// Base of the 3D colliders. They take no part in the 2D world: they only answer 3D ray casts
// (Physics::Raycast), such as a camera's ray through a touch on the on-screen controls. A ray that
// starts inside a collider does not report it.

#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class PhysicsSystem;

class Collider : public Component {
 public:
  ~Collider() override;

  // This collider alone: true and the hit when the ray meets it within maxDistance.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity()) const;

 protected:
  Collider() = default;
  Collider(const Collider& other) : Component(other) {}

  void OnEnable() override;
  void OnDisable() override;

  // In the object's local space: the parameter t along origin + t * direction of the nearest
  // entry into the shape (t >= 0), and the local normal there.
  virtual bool IntersectLocal(glm::vec3 origin, glm::vec3 direction, float& t, glm::vec3& normal) const = 0;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system = nullptr;  // set while registered; never copied
};

}  // namespace platform
