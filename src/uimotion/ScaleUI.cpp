/*
 * Passes its list to GrowInTurn with ignoreTimeScale set on each enable, and keeps no record of
 * the tweens it has requested.
 */
#include "uimotion/ScaleUI.h"

#include "platform/core/GameObject.h"
#include "uimotion/ScaleMe.h"

namespace game {

platform::Ref<ScaleUI> ScaleUI::AddTo(platform::GameObject& page,
                                      std::vector<platform::Ref<platform::GameObject>> objects) {
  auto motion = page.AddComponent<ScaleUI>();
  motion->buttons = std::move(objects);
  return motion;
}

void ScaleUI::OnEnable() { GrowInTurn(buttons, time, delay, buttonQueDelay, easetype, true); }

}  // namespace game
