#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

// The level selection's primary button: it names the newest unlocked level ("PLAY 4") each time
// the page shows, and a press chooses that level as its card would.
class LatestLevelButton : public platform::Component {
 public:
  platform::Ref<platform::Text> caption;

  // The newest unlocked level that has a card.
  static int LatestLevel();
  void Click();

 protected:
  void OnEnable() override;
};

}  // namespace game
