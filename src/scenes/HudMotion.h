#pragma once

// What moves on the race HUD, laid out after the HUD itself: the top bar slides down and fades
// in, the skip button drops in, the countdown pulses, the help card and the result cards enter
// with motion, every button shrinks while held; the title panel follows the screen's ratio; the
// frame counter (setting debug.fpsCounter, F3 toggles it).

#include "platform/core/GameObject.h"

namespace game {

class HudMotion {
 public:
  // Finds the HUD's pages under hudRoot by name; a missing one is skipped with a warning.
  static void Place(platform::GameObject& hudRoot);
  // The frame counter at the top left under the title panel, shown when the setting says so.
  static platform::Ref<platform::GameObject> BuildFrameCounter(platform::GameObject& hudRoot);
};

}  // namespace game
