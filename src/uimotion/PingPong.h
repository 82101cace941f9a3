#pragma once

// Makes its own object pulse for as long as it lives: scaled by (X, Y) over `time` seconds and
// back, again and again, on game time. Starts enableAfter seconds after the component starts
// (once per start, not per enable).

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace game {

class PingPong : public platform::Component {
 public:
  float X = 1.3f;  // NOLINT(readability-identifier-naming): the design's names
  float Y = 1.3f;  // NOLINT(readability-identifier-naming)
  float time = 0.3f;
  platform::EaseType effectType = platform::EaseType::easeInQuad;
  float enableAfter = 0.0f;

  // Call while the scene is built or on an inactive object, so the start sees the values.
  static platform::Ref<PingPong> AddTo(platform::GameObject& object, float factor, float halfPulseS,
                                       float enableAfterS = 0.0f);

  void EnablePingPong();

 protected:
  void Start() override;
};

}  // namespace game
