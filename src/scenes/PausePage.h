#pragma once

// The race's pause page on its own overlay canvas above the race's pages: a dimmer, a card with
// "PAUSED", and resume, restart and menu stacked in the middle, with keyboard and gamepad focus
// (Escape / B resumes). Built inactive; RacePause opens and closes it.

#include "platform/core/Engine.h"

namespace game {

class PausePage {
 public:
  static constexpr int kSortingOrder = 30;  // over the HUD's canvas

  // The page's root object (the dimmer), inactive.
  static platform::Ref<platform::GameObject> Build();
};

}  // namespace game
