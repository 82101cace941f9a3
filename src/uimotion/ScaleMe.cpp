/*
 * Sends one tween request per listed object with a start delay that grows by a step each time, and
 * writes full scale back on disable.
 */
#include "uimotion/ScaleMe.h"

#include "platform/core/GameObject.h"
#include "platform/tween/iTween.h"

namespace game {

void GrowInTurn(const std::vector<platform::Ref<platform::GameObject>>& objects, float timeS, float delay, float stepS,
                platform::EaseType ease, bool ignoreTimeScale) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // An empty reference keeps its index, so it leaves a gap of one step in the sequence.
    if (!objects[i]) continue;
    platform::TweenArgs args;
    args.x = 0.0f;
    args.y = 0.0f;
    args.duration = timeS;
    // With delay 1 and stepS 0.2, objects 0, 1 and 2 start at 0.2, 0.4 and 0.6 s.
    args.delay = (delay + static_cast<float>(i)) * stepS;
    args.local = true;
    args.easeType = ease;
    args.ignoreTimeScale = ignoreTimeScale;
    platform::iTween::ScaleFrom(*objects[i], args);
  }
}

platform::Ref<ScaleMe> ScaleMe::AddTo(platform::GameObject& page,
                                      std::vector<platform::Ref<platform::GameObject>> objects, float firstDelayS) {
  auto motion = page.AddComponent<ScaleMe>();
  motion->buttons = std::move(objects);
  // Turns seconds into steps, because GrowInTurn multiplies by the step again.
  motion->delay = firstDelayS / motion->buttonQueDelay;
  return motion;
}

void ScaleMe::OnEnable() { GrowInTurn(buttons, time, delay, buttonQueDelay, easetype, false); }

void ScaleMe::OnDisable() {
  for (auto& object : buttons) {
    if (object) object->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
}

}  // namespace game
