#pragma once

// The crash sensor, on a part of a bike: any contact of that part wrecks the player's bike. Put it
// on a part that touches nothing during normal riding and that the wreck deactivates (the body or
// the rider), so that a wreck cannot start another. The bike's root must be a scene root.

#include "platform/core/Component.h"

namespace game {

class AiCollisionTest : public platform::Component {
 public:
  void OnCollisionEnter2D(const platform::Collision2D& collision) override;
};

}  // namespace game
