#pragma once

#include "platform/core/Component.h"

namespace game {

// The scene's sound list: game code plays sounds by slot number through Instance() (0 music,
// 3 race won, 4 race lost). Callers skip the sound when Instance() returns nothing.
class AudioClipManager : public platform::Component {
 public:
  // The stored instance; when it is unset or gone, the first sound list of the loaded scene.
  static platform::Ref<AudioClipManager> Instance();

  void Play(int soundIndex);

 protected:
  void Awake() override { _instance = this; }

 private:
  friend void ResetStatics();  // game/Game.h
  inline static platform::Ref<AudioClipManager> _instance;
};

}  // namespace game
