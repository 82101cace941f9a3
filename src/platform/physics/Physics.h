#pragma once

// 3D ray casts against BoxCollider and MeshCollider on the current engine.

#include <limits>

#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Physics {
 public:
  static constexpr int kAllLayers = ~0;

  // The nearest enabled 3D collider on an active object whose layer is in layerMask, within
  // maxDistance along the ray (its direction need not be normalised).
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kAllLayers);
  static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kAllLayers);
};

}  // namespace platform
