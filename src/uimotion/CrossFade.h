#pragma once

// Fades its object's text label (or, without one, its image) in each time the object is enabled:
// invisible at once, then after delayTime a fade to full alpha over `duration`; with loop it
// blinks for ever (fade-out waitTime after each fade-in starts, the next fade-in `duration` after
// that). The fades run on real time, the waits between them on game time. A disable brings the
// graphic back to full alpha; scheduled fades are not cancelled.

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class CrossFade : public platform::Component {
 public:
  float duration = 0.5f;
  float delayTime = 0.5f;
  float waitTime = 1.0f;
  bool loop = false;
  platform::Ref<platform::Image> thisImg;
  platform::Ref<platform::Text> thisText;

  // Call while the scene is built or on an inactive object, so the first enable sees the values.
  static platform::Ref<CrossFade> AddTo(platform::GameObject& object, bool blinks, float delayS = 0.5f);

  void FadeIn();
  void FadeOut();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fade(float alpha, float durationS) const;
};

}  // namespace game
