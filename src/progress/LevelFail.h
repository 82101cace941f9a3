#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

// The race's level-failed page: each time it is shown it silences the music and plays the failure
// sound; retry reloads the race. isLevelFail stays set for the rest of the run, so every later
// menu load opens on the garage.
class LevelFail : public platform::Component {
 public:
  inline static platform::Ref<LevelFail> _instance;
  inline static bool isLevelFail = false;

  platform::Ref<platform::Text> totalCoinsText;

  void RetryClick();
  void UpdateCoinText();

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace game
