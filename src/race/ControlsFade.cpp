/*
 * Keeps one fade value between 0 and 1 and, when it changes, has Apply write it to the looks. A
 * touch resets the value in one frame, while keys raise it a little per frame.
 */
#include "race/ControlsFade.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"

namespace game {

void ControlsFade::Update() {
  const bool isKeys = platform::InputSystem::Of(engine()).lastDevice() == platform::InputDevice::Keys;
  float before = fade;
  if (!isKeys) {
    fade = 0.0f;  // a finger needs them now, not in a moment
  } else if (fadeS <= 0.0f) {
    fade = 1.0f;
  } else {
    // Real time: a paused race still shows where the controls went.
    fade = std::min(fade + platform::Time::unscaledDeltaTime() / fadeS, 1.0f);
  }
  // The first frame applies even an unchanged 0, so the looks start from known values.
  if (fade != before || !hasApplied) {
    Apply();
  }
}

void ControlsFade::Apply() {
  hasApplied = true;
  // Both blend from 1 towards the faded value: at fade 0.5 the defaults give scale 0.725 and alpha
  // 0.65.
  const float scale = 1.0f + (fadedScale - 1.0f) * fade;
  const float alpha = 1.0f + (fadedAlpha - 1.0f) * fade;
  for (const platform::Ref<platform::GameObject>& look : looks) {
    if (!look) {
      continue;
    }
    look->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    look->transform().SetLocalPosition(glm::vec3(0.0f, -fadedDrop * fade, 0.0f));
    for (const platform::Ref<platform::Renderer>& renderer : look->GetComponents<platform::Renderer>()) {
      renderer->material().color.a = alpha;
    }
  }
}

}  // namespace game
