#pragma once

// A see-through copy of a garage bike and its rider for a recorded run: pictures only, no body and
// no collider, so it passes through the bike, the scenery and the hazards. The root's origin is the
// bike root's (BikeBuilder), so a recorded pose of the bike places it as is.

#include "ghosts/GhostRider.h"
#include "platform/core/Engine.h"
#include "platform/tween/Graphic.h"

namespace game {

class GhostArt {
 public:
  static constexpr int kGhostLayer = 13;
  // Under the player's bike (orders 9 to 20), so the player's own bike is always on top.
  static constexpr int kBaseOrder = 1;

  // Inactive; every picture tinted by tint (its alpha makes it translucent). bike is 1-based and
  // clamped to the garage. A GhostLookMaker for RaceRecords.
  static GhostLook Build(platform::Engine& engine, int bike, platform::Color tint);
};

}  // namespace game
