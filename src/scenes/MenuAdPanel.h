#pragma once

// The menu house ad: a dimmed card with the downloaded picture (MenuAdHandler opens its link), a
// hint and a close button. The orchestrator shows it after the start-up and as the fallback of an
// interstitial; its card pops up and its buttons grow in, on real time.

#include "ads/SurvivingObjects.h"
#include "platform/core/GameObject.h"

namespace game {

class MenuAdPanel {
 public:
  // Built inactive under the surviving canvas, into objects.MenuAd and objects.MenuAdImage.
  static void Build(platform::GameObject* canvas, SurvivingObjects& objects);
};

}  // namespace game
