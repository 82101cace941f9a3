#include "race/JoyStickTest.h"

#include "platform/core/GameObject.h"
#include "platform/tween/iTween.h"

namespace game {

namespace {

void SpringScale(platform::GameObject& target, float scale) {
  platform::TweenArgs args;
  args.x = scale;
  args.y = scale;
  args.duration = 0.1f;
  args.easeType = platform::EaseType::spring;
  platform::iTween::ScaleTo(target, args);
}

}  // namespace

void JoyStickTest::Awake() {
  if (isNone) {
    return;
  }
  gameObject().SetActive(joystickActivated == isJouStick);
}

void JoyStickTest::OnPointerDown(const platform::PointerEvent& /*event*/) {
  if (!isJouStick) {
    SpringScale(gameObject(), 1.0f);
  }
}

void JoyStickTest::OnPointerUp(const platform::PointerEvent& /*event*/) {
  if (!isJouStick) {
    SpringScale(gameObject(), 0.8f);
  }
}

}  // namespace game
