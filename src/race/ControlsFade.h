#pragma once

// Puts the on-screen controls out of the way while the player rides with keys or a gamepad: when
// the last input came from a key or a pad, each control's look shrinks to fadedScale, drops to
// the bottom of its place and fades to fadedAlpha over fadeS seconds of real time; a touch or a
// mouse press brings them back at once. Only the looks change: the controls' colliders (what a
// finger and the keys' virtual touches hit) keep their size and place.
//
// looks: one object per control holding its drawing (a ShapeRenderer), a child of the control.

#include <vector>

#include "platform/core/Component.h"

namespace game {

class ControlsFade : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> looks;
  float fadedScale = 0.45f;
  float fadedAlpha = 0.3f;
  float fadeS = 0.35f;
  // How far a look drops when faded, in its control's units (keeps its bottom edge in place).
  float fadedDrop = 0.0f;

  // 0: fully shown, 1: fully faded.
  float amount() const { return fade; }

 protected:
  void Update() override;

 private:
  void Apply();
  float fade = 0.0f;
  bool hasApplied = false;
};

}  // namespace game
