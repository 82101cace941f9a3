#pragma once

// The race HUD's top bar: the level's title, the race clock and a progress bar with the bike's
// marker and the flag. It slides down and fades in as one; the title panel follows the screen's
// ratio.

#include "platform/core/GameObject.h"
#include "race/RaceHud.h"

namespace game {

class HudTopBar {
 public:
  // The bar "TopBar" under hudRoot, its labels and bar wired into hud.
  static void Build(platform::GameObject* hudRoot, RaceHud& hud);
};

}  // namespace game
