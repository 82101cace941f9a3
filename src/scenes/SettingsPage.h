#pragma once

// The settings page of the menu scene: back, the title, the coin balance, the sound card (one switch
// for all sound), the ghost card (the see-through bike of the best run) and DONE. On every show the
// corners drop in and the cards and DONE grow in turn.

#include "menus/DispatchNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class SettingsPage {
 public:
  // Built inactive under canvas.
  static platform::Ref<platform::GameObject> Build(platform::GameObject* canvas, const DispatchWire& wire);
};

}  // namespace game
