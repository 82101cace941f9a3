#include "scenes/RiderLean.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "race/BikeController.h"

namespace game {

void RiderLean::Update() {
  if (!bike || !pose) return;
  // Lean back (-1) tips the rider backward: a positive turn about z.
  const float target = -bike->_horizontal * maxDegrees;
  const float step = std::clamp(followRate * platform::Time::deltaTime(), 0.0f, 1.0f);
  angle += (target - angle) * step;
  pose->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

}  // namespace game
