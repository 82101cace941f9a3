#pragma once

// Turns its object about z at a steady rate (a saw blade's picture; the blade's collider is a
// circle and does not need to turn).

#include "platform/core/Component.h"

namespace game {

class HazardSpin : public platform::Component {
 public:
  float degreesPerSecond = -360.0f;

 protected:
  void Update() override;
};

}  // namespace game
