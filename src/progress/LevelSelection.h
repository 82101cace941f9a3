#pragma once

#include "platform/core/Component.h"

namespace game {

// The level selection page of the menu scene. The race reads the chosen level through the static
// instance after the menu scene is gone (the Ref keeps the destroyed page readable).
class LevelSelection : public platform::Component {
 public:
  inline static platform::Ref<LevelSelection> _instance;

  int levelNumber = 1;  // 1-based level last chosen
};

}  // namespace game
