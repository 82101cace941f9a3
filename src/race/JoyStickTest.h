#pragma once

// Press feedback and layout choice of an on-screen control: a button-layout control grows to full
// size while pressed and settles at 0.8 when released; controls of the layout not in force
// switch themselves off when they wake.

#include "platform/core/Component.h"

namespace game {

class JoyStickTest : public platform::Component {
 public:
  static constexpr float kPressedScale = 1.0f;
  static constexpr float kReleasedScale = 0.8f;
  inline static bool joystickActivated = false;  // the joystick layout is in force

  bool isJouStick = false;  // belongs to the joystick layout
  bool isNone = false;      // belongs to both layouts

  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnPointerUp(const platform::PointerEvent& event) override;

 protected:
  void Awake() override;
};

}  // namespace game
