#include "content/bikes/RiderLean.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "race/BikeController.h"

namespace game {

void RiderLean::Update() {
  if (!bike || !pose) return;
  // Lean back (-1) tips the rider backward: a positive turn about z.
  const float target = -bike->_horizontal * maxDegrees;
  const float step = std::clamp(followRate * platform::Time::deltaTime(), 0.0f, 1.0f);
  const float next = angle + (target - angle) * step;
  // Sitting still most of the race: leave the transform alone when nothing moves.
  if (std::abs(next - angle) < 1e-3f && std::abs(target - next) < 1e-3f) return;
  angle = std::abs(target - next) < 1e-3f ? target : next;
  pose->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

}  // namespace game
