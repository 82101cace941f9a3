/*
 * Springs the control to one fixed scale on press and another on release, whatever scale it had
 * before.
 */
#include "race/IngameButtonEffect.h"

#include "platform/core/GameObject.h"
#include "race/SpringScale.h"

namespace game {

void IngameButtonEffect::OnPointerDown(const platform::PointerEvent& /*event*/) {
  SpringScale(gameObject(), kPressedScale);
}

void IngameButtonEffect::OnPointerUp(const platform::PointerEvent& /*event*/) {
  SpringScale(gameObject(), kReleasedScale);
}

}  // namespace game
