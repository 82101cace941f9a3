#pragma once

// A see-through copy of a garage bike and its rider for a recorded run: pictures only, no body and
// no collider, so it passes through the bike, the scenery and the hazards. The root's origin is the
// bike root's (BikeBuilder), so a recorded pose of the bike places it as is; "Wheels" children spin.

#include "platform/core/Engine.h"
#include "platform/tween/Graphic.h"

namespace game {

class GhostArt {
 public:
  static constexpr int kGhostLayer = 13;
  // Under the player's bike (orders 9 to 20), so the player's own bike is always on top.
  static constexpr int kBaseOrder = 1;

  // Inactive; every picture tinted by tint (its alpha makes it translucent).
  static platform::Ref<platform::GameObject> Build(platform::Engine& engine, int garageIndex, platform::Color tint);
  // Spins the wheels of a built ghost to match a distance ridden.
  static void SpinWheels(platform::GameObject& ghost, int garageIndex, float distance);
};

}  // namespace game
