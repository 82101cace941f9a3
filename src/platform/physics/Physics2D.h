#pragma once

// The 2D physics facade on the current engine: queries and world settings.

#include <limits>
#include <span>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit2D.h"

namespace platform {

class Physics2D {
 public:
  static constexpr int kAllLayers = ~0;

  // The closest collider along the ray within distance (unbounded by default). A ray whose origin
  // lies inside a collider reports that collider at distance 0. Triggers are skipped unless
  // queriesHitTriggers is set. direction need not be normalised.
  static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction,
                              float distance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers);
  struct Ray2D {
    glm::vec2 origin{0.0f};
    glm::vec2 direction{0.0f};
    float distance = std::numeric_limits<float>::infinity();
  };
  // hits[i] = Raycast(rays[i], layerMask) for every ray (hits as long as rays), syncing the world
  // once for all of them: casts that nothing may change in between, for less.
  static void Raycast(std::span<const Ray2D> rays, std::span<RaycastHit2D> hits, int layerMask = kAllLayers);
  // The collider containing a point (the oldest one when several do), triggers as for ray casts.
  static Ref<Collider2D> OverlapPoint(glm::vec2 point, int layerMask = kAllLayers);

  static glm::vec2 gravity();  // metres per second squared, (0, -9.81) unless set
  static void SetGravity(glm::vec2 value);
  static bool queriesHitTriggers();  // false unless set
  static void SetQueriesHitTriggers(bool value);
  // Which object layers (0-31) collide; every pair does unless told otherwise.
  // Brings the bodies up to the objects moved since the last step. Body reads (position, centre
  // of mass) show the last step until then; queries and the body setters sync by themselves.
  static void SyncTransforms();

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace platform
