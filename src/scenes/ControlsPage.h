#pragma once

// The CONTROLS card over the settings page: a dimmed backdrop, the card with a row per action
// (keys, gamepad, touch) filled by ControlsCard, HOW TO RIDE and CLOSE. Built inactive.

#include "menus/ControlsCard.h"
#include "platform/core/GameObject.h"

namespace game {

class ControlsPage {
 public:
  static platform::Ref<ControlsCard> Build(platform::GameObject* parent);
};

}  // namespace game
