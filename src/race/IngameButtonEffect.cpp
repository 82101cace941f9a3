#include "race/IngameButtonEffect.h"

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

void IngameButtonEffect::OnPointerDown(const platform::PointerEvent& /*event*/) {
  SpringScale(gameObject(), kPressedScale);
}

void IngameButtonEffect::OnPointerUp(const platform::PointerEvent& /*event*/) {
  SpringScale(gameObject(), kReleasedScale);
}

}  // namespace game
