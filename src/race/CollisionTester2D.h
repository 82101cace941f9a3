#pragma once

// On the front wheel (named "coll_front_wheel"): while the wheel touches something, its rigid
// body's constraints are cleared, or its rotation frozen in scenes whose name contains "Game_".

#include "platform/core/Component.h"

namespace game {

class CollisionTester2D : public platform::Component {
 public:
  void OnCollisionStay2D(const platform::Collision2D& collision) override;
};

}  // namespace game
