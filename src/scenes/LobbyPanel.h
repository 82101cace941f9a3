#pragma once

// The race intro's opponent lobby: a card at the left of the screen with the spinner, the
// opponent's picture frame, name and the connecting label, driven by OnlinePlayerDetails. Its
// place is given from the middle of the screen and spreads with the screen's width
// (adjustToScreen); the card is thrown in from the left when it is shown.

#include "platform/core/GameObject.h"

namespace game {

class LobbyPanel {
 public:
  static constexpr float kOffsetX = -430.0f;  // from the middle of the canvas, at the design ratio
  static constexpr float kOffsetY = 70.0f;

  static platform::Ref<platform::GameObject> Build(platform::GameObject* parent);
};

}  // namespace game
