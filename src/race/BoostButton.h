#pragma once

// The on-screen boost control, for players without a Shift key: a press starts the bike's boost
// (BikeController::SetBoosterForce) under the same rules as the key, only while the race runs and
// the bike may be driven. Its glow child shows while a boost pushes. The press feedback (a springy
// shrink and return) is the IngameButtonEffect beside it.

#include "platform/core/Component.h"

namespace game {

class BoostButton : public platform::Component {
 public:
  platform::Ref<platform::GameObject> glow;  // shown while the bike boosts

  // A press on the control; true when it started (or joined) a boost.
  bool Press();

  void OnPointerDown(const platform::PointerEvent& event) override;

 protected:
  void Update() override;
};

}  // namespace game
