#pragma once

// The main menu page of the menu scene: a sunset landscape with the first bike in the air (world
// objects on the garage's stage layer, seen by the menu camera), the title and tagline, the coin
// balance, the settings gear, MORE GAMES, RATE and FREE GIFT at the bottom left, the two more-games
// icons on the left edge and PLAY. On every show the title drops in, the corners drop, the buttons
// grow in and the icons slide in; PLAY's caption pulses. The title follows the screen's ratio.

#include "menus/DispatchNames.h"
#include "platform/core/Engine.h"

namespace game {

class MainMenuPage {
 public:
  // Built inactive under canvas; the page controller shows it.
  static platform::Ref<platform::GameObject> Build(platform::Engine& engine, platform::GameObject* canvas,
                                                   const DispatchWire& wire);
};

}  // namespace game
