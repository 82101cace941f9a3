/*
 * Passes 2D queries and world settings to the current engine's physics system and keeps no state
 * itself, so settings belong to that engine's world.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {
namespace {

// Looked up on each call, so calls follow whichever engine is current. The system is created if
// the engine has none yet, even for a getter.
PhysicsSystem& System() { return PhysicsSystem::Of(Engine::Current()); }

}  // namespace

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
  return System().Raycast(origin, direction, distance, layerMask);
}

// If the spans differ in length, an error is logged and hits is left untouched.
void Physics2D::Raycast(std::span<const Ray2D> rays, std::span<RaycastHit2D> hits, int layerMask) {
  System().Raycast(rays, hits, layerMask);
}

Ref<Collider2D> Physics2D::OverlapPoint(glm::vec2 point, int layerMask) {
  return System().OverlapPoint(point, layerMask);
}

glm::vec2 Physics2D::gravity() { return System().gravity(); }

void Physics2D::SetGravity(glm::vec2 value) { System().SetGravity(value); }

bool Physics2D::queriesHitTriggers() { return System().queriesHitTriggers(); }

void Physics2D::SetQueriesHitTriggers(bool value) { System().SetQueriesHitTriggers(value); }

void Physics2D::SyncTransforms() { System().SyncTransforms(); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  System().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  return System().GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace platform
