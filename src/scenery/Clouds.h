#pragma once

// Lets a cloud drift xOffSet world units to the side and settle there: each frame, after every
// update, it covers the fraction speedOfMovement x frame time (at most all) of the way left, so it
// slows as it nears its resting place and never overshoots. Game time: it stops while paused.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace game {

class Clouds : public platform::Component {
 public:
  float speedOfMovement = 5.0f;  // per second
  float xOffSet = 0.0f;          // NOLINT(readability-identifier-naming): the design's name
  glm::vec3 originalPos{0.0f};
  glm::vec3 targetPos{0.0f};

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
