#pragma once

// The first race's help card: how to ride (the four controls, the hazards, the keys) and CONTINUE,
// which starts the race's countdown. While it is up the bikes stay held and the race clock stands.
// The card rises from the bottom; CONTINUE grows in on real time once it has come up.

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

class HelpCard {
 public:
  // The card "HelpImg" under root, built inactive (the race controller shows it); continueButton
  // is its CONTINUE.
  static platform::Ref<platform::GameObject> Build(platform::GameObject* root,
                                                   platform::Ref<platform::Button>& continueButton);
};

}  // namespace game
