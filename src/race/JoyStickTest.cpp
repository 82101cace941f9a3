/*
 * Awake keeps a control on when its layout matches the static joystickActivated, so that flag must
 * be set before the controls wake. The press feedback leaves joystick controls alone.
 */
#include "race/JoyStickTest.h"

#include "platform/core/GameObject.h"
#include "race/SpringScale.h"

namespace game {

void JoyStickTest::Awake() {
  if (isNone) {
    return;
  }
  gameObject().SetActive(joystickActivated == isJouStick);
}

void JoyStickTest::OnPointerDown(const platform::PointerEvent& /*event*/) {
  if (!isJouStick) {
    SpringScale(gameObject(), kPressedScale);
  }
}

void JoyStickTest::OnPointerUp(const platform::PointerEvent& /*event*/) {
  if (!isJouStick) {
    SpringScale(gameObject(), kReleasedScale);
  }
}

}  // namespace game
