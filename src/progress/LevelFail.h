#pragma once

#include "platform/core/Component.h"

namespace game {

// The race's level-failed page. The race controller only activates its object; the sound and
// the retry arrive with the progress subsystem.
class LevelFail : public platform::Component {
 public:
  inline static platform::Ref<LevelFail> _instance;
  inline static bool isLevelFail = false;

 protected:
  void Start() override { _instance = this; }
};

}  // namespace game
