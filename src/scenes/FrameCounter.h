#pragma once

// The race's frame counter at the top left under the title panel (FPSHUD), shown when the setting
// debug.fpsCounter says so; F3 shows or hides it (FrameCounterToggle on the HUD).

#include "platform/core/GameObject.h"

namespace game {

class FrameCounter {
 public:
  static platform::Ref<platform::GameObject> Build(platform::GameObject& hudRoot);
};

}  // namespace game
