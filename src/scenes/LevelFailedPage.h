#pragma once

// The race's level-failed page: "LEVEL FAILED", why, the race time, the balance, RETRY and HOME
// (keys start on RETRY; Escape is HOME). LevelFail plays the failure each time it is shown; the
// card drops in and its buttons grow in once it has landed.

#include <functional>

#include "platform/core/GameObject.h"
#include "race/RaceHud.h"

namespace game {

class LevelFailedPage {
 public:
  // Built inactive under root (the race controller shows it); its time label goes into hud.
  static platform::Ref<platform::GameObject> Build(platform::GameObject* root, RaceHud& hud,
                                                   const std::function<void()>& home);
};

}  // namespace game
