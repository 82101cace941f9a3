#include "uimotion/ButtonAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/iTween.h"

namespace game {

void ButtonAnimation::OnPointerDown(const platform::PointerEvent& /*event*/) { _pressed = true; }

void ButtonAnimation::OnPointerUp(const platform::PointerEvent& /*event*/) { _pressed = false; }

void ButtonAnimation::Update() {
  platform::TweenArgs args;
  args.easeType = effectType;
  args.ignoreTimeScale = true;
  if (_pressed && !mb_btnDown) {
    mb_btnDown = true;
    args.x = kHeldScale;
    args.y = kHeldScale;
    args.duration = kShrinkS;
    platform::iTween::ScaleTo(gameObject(), args);
  } else if (!_pressed && mb_btnDown) {
    mb_btnDown = false;
    args.x = 1.0f;
    args.y = 1.0f;
    args.duration = 0.0f;
    platform::iTween::ScaleTo(gameObject(), args);
  }
}

// A button hidden by its own click never hears the release: forget the press, so the next frame
// it is shown again it snaps back instead of staying shrunk.
void ButtonAnimation::OnDisable() { _pressed = false; }

}  // namespace game
