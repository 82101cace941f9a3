#pragma once

// The level selection page of the menu scene: back, the title, the coin balance, one card per level
// (its number, name and best time, a lock over a locked one) and PLAY for the newest open level. On
// every show the corners drop in and PLAY grows; the cards grow in by LevelSelection's own rule.

#include "menus/DispatchNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class LevelSelectionPage {
 public:
  // Built inactive under canvas. Its loading overlay is set by the scene, which builds the overlay
  // over every page.
  static platform::Ref<platform::GameObject> Build(platform::GameObject* canvas, const DispatchWire& wire);
};

}  // namespace game
