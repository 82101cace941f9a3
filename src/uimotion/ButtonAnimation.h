#pragma once

// Shrinks its own button to 0.9 in 0.1 s while it is held and snaps it back to full size when it
// is let go, on real time, so it also works while the game is paused.

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace game {

class ButtonAnimation : public platform::Component {
 public:
  static constexpr float kHeldScale = 0.9f;
  static constexpr float kShrinkS = 0.1f;

  platform::EaseType effectType = platform::EaseType::easeInQuad;
  bool _pressed = false;    // NOLINT(readability-identifier-naming): the design's names
  bool mb_btnDown = false;  // NOLINT(readability-identifier-naming)

  // The one line a page builder adds to each of its buttons.
  static platform::Ref<ButtonAnimation> AddTo(platform::GameObject& button) {
    return button.AddComponent<ButtonAnimation>();
  }

  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnPointerUp(const platform::PointerEvent& event) override;

 protected:
  void Update() override;
  void OnDisable() override;
};

}  // namespace game
