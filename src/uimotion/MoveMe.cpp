/*
 * Each enable starts one tween per listed object. The tweens run from a given place or from zero
 * scale to where the object already is, so the page's layout is the end state and the fields
 * describe only the start.
 */
#include "uimotion/MoveMe.h"

#include "platform/core/GameObject.h"
#include "platform/tween/iTween.h"

namespace game {

using platform::iTween;
using platform::TweenArgs;

platform::Ref<MoveMe> MoveMe::SlideInY(platform::GameObject& page,
                                       std::vector<platform::Ref<platform::GameObject>> objects, int fromY, float timeS,
                                       platform::EaseType ease) {
  auto motion = page.AddComponent<MoveMe>();
  motion->tweenTypee = TweenType::movable;
  motion->axis = MoveAxis::Y;
  motion->y = fromY;
  motion->time = timeS;
  motion->button = std::move(objects);
  motion->easetype = ease;
  return motion;
}

void MoveMe::TweenIn() {
  for (std::size_t i = 0; i < button.size(); ++i) {
    // An empty entry keeps its turn: if entry 1 is empty, entries 0 and 2 still start at 0.2 s and
    // 0.6 s.
    if (!button[i]) continue;
    TweenArgs args;
    args.duration = time;
    args.delay = static_cast<float>(i + 1) * kStaggerS;
    args.easeType = easetype;
    if (tweenTypee == TweenType::movable) {
      args.local = true;
      if (axis == MoveAxis::X) {
        args.x = static_cast<float>(x);
      } else {
        args.y = static_cast<float>(y);
      }
      iTween::MoveFrom(*button[i], args);
    } else {
      args.x = 0.0f;
      args.y = 0.0f;
      iTween::ScaleFrom(*button[i], args);
    }
  }
}

void MoveMe::OnDisable() {
  // Only the first object of an X slide is put back, to local x 0 and z 0 at height y.
  if (tweenTypee == TweenType::movable && axis == MoveAxis::X && !button.empty() && button[0]) {
    button[0]->transform().SetLocalPosition({0.0f, static_cast<float>(y), 0.0f});
  }
}

}  // namespace game
