/*
 * Forwards 3D ray casts to the current engine's physics system; the shorter overload drops the hit
 * details and returns only whether something was hit.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return PhysicsSystem::Of(Engine::Current()).Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask);
}

}  // namespace platform
