#pragma once

// A level-building aid that switches the pieces under its object between 2D colliders (the race's
// own) and 3D mesh colliders. Each direct child with a mesh renderer is a piece: it gets a mesh
// collider if it has none, and its single child's 2D collider is its 2D shape. The start only
// collects the lists (the mode is already "2D"); the two conversions are for editor wiring.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/MeshCollider.h"

namespace game {

class CollisionConverter : public platform::Component {
 public:
  std::string _in = "2D";  // NOLINT(readability-identifier-naming): the design's names
  std::vector<platform::Ref<platform::Collider2D>> PCollisers;    // NOLINT(readability-identifier-naming)
  std::vector<platform::Ref<platform::MeshCollider>> MColliders;  // NOLINT(readability-identifier-naming)

  // Appends what it finds: a second call lists the colliders a second time.
  void GetAllObjects();
  void ConvertCollisionTo2D();
  void ConvertCollisionTo3D();

 protected:
  void Start() override;
};

}  // namespace game
