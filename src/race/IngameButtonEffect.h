#pragma once

// Press feedback of an on-screen control: shrinks to 0.6 while pressed, settles at 0.8 when
// released (springy, 0.1 s each way).

#include "platform/core/Component.h"

namespace game {

class IngameButtonEffect : public platform::Component {
 public:
  static constexpr float kPressedScale = 0.6f;
  static constexpr float kReleasedScale = 0.8f;

  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnPointerUp(const platform::PointerEvent& event) override;
};

}  // namespace game
