#pragma once

#include "platform/core/Component.h"

namespace game {

// The garage page of the menu scene. The race reads the bike on show through the static
// instance after the menu scene is gone (the Ref keeps the destroyed page readable).
class Upgrade : public platform::Component {
 public:
  inline static platform::Ref<Upgrade> _instance;

  int bikeIndex = 0;  // 0-based garage slot of the bike on show
};

}  // namespace game
