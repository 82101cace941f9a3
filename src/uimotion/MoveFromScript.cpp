/*
 * AddTo only stores the goal. Each enable puts the object at the start x, keeping its y and
 * setting z to 0, then gives iTween a delayed local move that names an x goal and no other axis.
 */
#include "uimotion/MoveFromScript.h"

#include "platform/core/GameObject.h"
#include "platform/tween/iTween.h"

namespace game {

platform::Ref<MoveFromScript> MoveFromScript::AddTo(platform::GameObject& object, float restX) {
  auto motion = object.AddComponent<MoveFromScript>();
  motion->moveTo = restX;
  return motion;
}

void MoveFromScript::OnEnable() {
  const glm::vec3 at = transform().localPosition();
  transform().SetLocalPosition({kStartX, at.y, 0.0f});
  if (moveAxis != moveFromAxis::X) return;
  platform::TweenArgs args;
  args.x = moveTo;
  args.local = true;
  args.delay = moveDelay;
  args.duration = moveTime;
  args.easeType = platform::EaseType::easeInBack;
  platform::iTween::MoveTo(gameObject(), args);
}

}  // namespace game
