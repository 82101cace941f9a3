#pragma once

// The garage of the menu scene: the stage the bikes stand on (a world backdrop seen by the menu
// camera, shown only with the garage), the five bike displays drawn from the race's own designs,
// and the garage page's UI (back, coins, arrows, the bike's card, price tag, buy and select). On
// every show the corners drop in, the arrows, price tag and primary button grow in and the card
// rises from below.

#include "menus/DispatchNames.h"
#include "platform/core/Engine.h"

namespace game {

class GaragePage {
 public:
  static constexpr int kStageLayer = 3;
  static constexpr float kCameraSize = 2.6f;  // half the view height, world units
  static constexpr glm::vec3 kCameraPosition{0.0f, 0.74f, -10.0f};

  struct Parts {
    platform::Ref<platform::GameObject> stage;  // the page controller's upgradeEnvironment
    platform::Ref<platform::GameObject> page;
  };
  // wire(name) gives the click handler of a dispatched button with that name (dispatch::k...).
  static Parts Build(platform::Engine& engine, platform::GameObject* canvas, const DispatchWire& wire);
  // One bike drawn as it rides (body, suspension, wheels, rider) standing with its wheels on y = 0
  // of parent, on the stage layer; active only for the first bike.
  static platform::Ref<platform::GameObject> BikeDisplay(platform::Engine& engine, platform::GameObject* parent,
                                                         int index);
  // The bikes' prices, in garage order.
  static const int kPrices[5];
};

}  // namespace game
