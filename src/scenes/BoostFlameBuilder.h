#pragma once

// Gives a built bike its boost look: an exhaust flame behind the back of the body with sparks,
// and the whoosh on an audio source of its own (BoostFlame).

#include "platform/core/GameObject.h"

namespace game {

class BoostFlameBuilder {
 public:
  // bike: a bike root carrying a BikeController.
  static void Add(platform::GameObject& bike);
};

}  // namespace game
