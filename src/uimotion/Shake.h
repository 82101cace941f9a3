#pragma once

// The "no" of a refused press: a quick side-to-side shake of a UI object about its place, on real
// time (so it also plays over a stopped game). Shaking again while it shakes starts over from the
// same place, so repeated presses never walk the object away; a disable puts it back at once.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace game {

class Shake : public platform::Component {
 public:
  static constexpr float kAmplitude = 18.0f;  // canvas units of the first swing
  static constexpr float kDurationS = 0.4f;

  // Shakes target, adding the component to it on first use.
  static void Play(platform::GameObject& target);
  bool isShaking() const;

 protected:
  void OnDisable() override;

 private:
  void Begin(float nowS);
  glm::vec3 rest{0.0f};
  float endsAtS = -1.0f;  // real time
};

}  // namespace game
