/*
 * Runs a short iTween scale with spring easing; only x and y are set as targets.
 */
#include "race/SpringScale.h"

#include "platform/tween/iTween.h"

namespace game {

void SpringScale(platform::GameObject& control, float scale) {
  platform::TweenArgs args;
  args.x = scale;
  args.y = scale;
  args.duration = 0.1f;
  args.easeType = platform::EaseType::spring;
  platform::iTween::ScaleTo(control, args);
}

}  // namespace game
