#pragma once

// The resource "UICamera(Controls)": the race's four on-screen controls under their own
// orthographic camera, drawn over the race. Lean back ("LeftLean") and lean forward
// ("RightLean") sit at the bottom left, brake ("BackwardInput") and throttle ("ForwardInput") at
// the bottom right, each pair level with a thumb-wide gap between its buttons. Each control has a
// flat 3D collider for the bike's touch ray, press feedback (IngameButtonEffect) and starts at
// scale 0.8, the released size. Its drawing is on a child "Look", which ControlsFade (on the
// root) shrinks and fades while the player rides with keys or a gamepad. A fifth control, the
// boost ("BoostInput", BoostButton), sits in the top right corner.

#include "platform/core/Engine.h"

namespace game {

class ControlsPrefab {
 public:
  static constexpr const char* kName = "UICamera(Controls)";
  static constexpr int kControlsLayer = 8;
  static constexpr float kButtonSize = 2.4f;  // camera units before the 0.8 scale
  static constexpr float kPairGap = 2.8f;     // centre to centre within a pair
  static constexpr const char* kBoostName = "BoostInput";
  static constexpr float kBoostTopInset = 1.5f;   // camera units from the top edge to its centre
  static constexpr float kBoostSideInset = 1.5f;  // and from the right edge

  static void Register(platform::Engine& engine);
  static platform::Ref<platform::GameObject> Build(platform::Engine& engine);
};

}  // namespace game
