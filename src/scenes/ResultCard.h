#pragma once

// What the race's two result pages share: the dimmed card with a coloured banner standing out above
// its top edge, the balance line, and the entrance (the card drops in from above, its buttons grow
// in once it has landed and shrink while held).

#include <string>

#include "platform/core/GameObject.h"
#include "platform/tween/Graphic.h"
#include "platform/ui/Text.h"
#include "scenes/PageMotion.h"

namespace game {

class ResultCard {
 public:
  // The page name under root (returned, inactive) with its card (into card) and banner.
  static platform::Ref<platform::GameObject> Build(platform::GameObject* root, const std::string& name,
                                                   const std::string& banner, platform::Color top,
                                                   platform::Color bottom, platform::GameObject*& card);
  // "BALANCE" with a coin and the balance at height y of the card; returns the number's label.
  static platform::Ref<platform::Text> BalanceLine(platform::GameObject* card, float y);
  // The entrance; call on the inactive page once its buttons are in.
  static void Enter(platform::GameObject& page, platform::GameObject& card, const PageMotion::Objects& buttons);
};

}  // namespace game
