#pragma once

// The more-games popup: a dimmed card with the two downloaded pictures (MoreGamesPopUP opens their
// links), a hint and a close button. It springs up by itself each time it opens; its buttons grow
// in, on real time.

#include "ads/SurvivingObjects.h"
#include "platform/core/GameObject.h"

namespace game {

class MoreGamesPanel {
 public:
  // Built inactive under the surviving canvas, into objects.moreGamesPopup, MoreGamesImg1 and 2.
  static void Build(platform::GameObject* canvas, SurvivingObjects& objects);
};

}  // namespace game
