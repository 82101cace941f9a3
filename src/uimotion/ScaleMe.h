#pragma once

// Grows a list of objects from nothing, one after the other, each time its object is enabled:
// object i starts after (delay + i) x buttonQueDelay seconds of game time. A disable puts every
// object back at full scale.

#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace game {

class ScaleMe : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> buttons;
  float time = 0.5f;
  float delay = 1.0f;  // index offset of the stagger
  float buttonQueDelay = 0.2f;
  platform::EaseType easetype = platform::EaseType::easeOutBack;

  // Call while the scene is built or on an inactive page, so the first enable sees the buttons.
  static platform::Ref<ScaleMe> AddTo(platform::GameObject& page,
                                      std::vector<platform::Ref<platform::GameObject>> objects,
                                      float firstDelayS = 0.2f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Grows objects from nothing as one entrance: the requests ScaleMe and ScaleUI send.
void GrowInTurn(const std::vector<platform::Ref<platform::GameObject>>& objects, float timeS, float delay, float stepS,
                platform::EaseType ease, bool ignoreTimeScale);

}  // namespace game
