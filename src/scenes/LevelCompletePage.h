#pragma once

// The race's level-complete page: "LEVEL COMPLETE!" over the reward, the race time, the best time
// and the rival's line, the balance, and RETRY, HOME and NEXT (keys start on RETRY; Escape is
// HOME). LevelComplete pays the reward each time it is shown; the card drops in, its buttons grow
// in once it has landed, the coin pulses and the reward fades in.

#include <functional>

#include "platform/core/GameObject.h"
#include "race/RaceHud.h"

namespace game {

class LevelCompletePage {
 public:
  // Built inactive under root (the race controller shows it); its time label goes into hud.
  static platform::Ref<platform::GameObject> Build(platform::GameObject* root, RaceHud& hud,
                                                   const std::function<void()>& home);
};

}  // namespace game
