#pragma once

// Spins its object once per physics step: by (rot_speed_x, rot_speed_y, rot_speed_z) x step
// degrees about the world axes, or, with local, by rot_speed_x x step degrees about the object's
// own current up axis (the other two rates unused). Game time: a paused game stops it.

#include "platform/core/Component.h"

namespace game {

class RotateSceneObject : public platform::Component {
 public:
  float rot_speed_x = 0.0f;  // NOLINT(readability-identifier-naming): the design's names, degrees per second
  float rot_speed_y = 0.0f;  // NOLINT(readability-identifier-naming)
  float rot_speed_z = 0.0f;  // NOLINT(readability-identifier-naming)
  bool local = false;

 protected:
  void FixedUpdate() override;
};

}  // namespace game
