#pragma once

// ScaleMe on real time: the same staggered growth, which plays on while the game is paused (time
// scale 0), so it suits pause and exit panels. A disable restores nothing.

#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace game {

class ScaleUI : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> buttons;
  float time = 0.5f;
  float delay = 1.0f;  // index offset of the stagger
  float buttonQueDelay = 0.2f;
  platform::EaseType easetype = platform::EaseType::easeOutBack;

  // Call while the scene is built or on an inactive page, so the first enable sees the buttons.
  static platform::Ref<ScaleUI> AddTo(platform::GameObject& page,
                                      std::vector<platform::Ref<platform::GameObject>> objects);

 protected:
  void OnEnable() override;
};

}  // namespace game
