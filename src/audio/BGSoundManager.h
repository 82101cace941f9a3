#pragma once

#include "platform/core/Component.h"

namespace game {

// The persistent background music player (its object is named "BGSoundManager"). The race stops
// it at the finish line through Instance(), skipping the step when there is none.
class BGSoundManager : public platform::Component {
 public:
  static platform::Ref<BGSoundManager> Instance();

  void StopPlaying();

 protected:
  void Awake() override { _instance = this; }

 private:
  friend void ResetStatics();  // game/Game.h
  inline static platform::Ref<BGSoundManager> _instance;
};

}  // namespace game
