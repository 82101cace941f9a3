#pragma once

// The rate popup: a dimmed backdrop and a card of five stars, "ENJOYING THE RIDE?", the configured
// description, LATER and RATE (RatePopUp grows it in and opens the store page).

#include "ads/SurvivingObjects.h"
#include "platform/core/GameObject.h"

namespace game {

class RateDialog {
 public:
  // Built inactive under the surviving canvas, into objects.ratePopup.
  static void Build(platform::GameObject* canvas, SurvivingObjects& objects);
};

}  // namespace game
