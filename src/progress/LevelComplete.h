#pragma once

#include "platform/core/Component.h"

namespace game {

// The race's level-complete page. The race controller only activates its object; paying the
// reward and unlocking the next level arrive with the progress subsystem.
class LevelComplete : public platform::Component {
 public:
  inline static platform::Ref<LevelComplete> _instance;
  inline static bool isLevelComplete = false;

 protected:
  void Start() override { _instance = this; }
};

}  // namespace game
