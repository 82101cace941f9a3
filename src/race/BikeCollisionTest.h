#pragma once

// On the player's bike (next to its body collider): touching a hazard tagged "Path", as a solid
// body or as a trigger zone, fails the level; trigger zones tagged "FarView" or "CloseUpView"
// switch the follow camera's view for 4 s.

#include "platform/core/Component.h"

namespace game {

class BikeCollisionTest : public platform::Component {
 public:
  // Delayed call: back to the default view. Every zone entry schedules its own.
  void DefaultCamView();

  static constexpr double kViewSeconds = 4.0;

  void OnCollisionEnter2D(const platform::Collision2D& collision) override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace game
