#pragma once

// The free-gift panel: a dimmed backdrop and a card "Panel", below the screen until GiftHandler
// slides it in, with four gift rows (a coin, the caption GiftHandler writes, the gift's button whose
// first child is its done mark) and a close button.

#include "ads/SurvivingObjects.h"
#include "platform/core/GameObject.h"

namespace game {

class FreeGiftPanel {
 public:
  // Built inactive under the surviving canvas, into objects.freeGiftPopUp.
  static void Build(platform::GameObject* canvas, SurvivingObjects& objects);
};

}  // namespace game
