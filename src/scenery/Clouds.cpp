#include "scenery/Clouds.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace game {

// The target is fixed once here, from the starting position.
void Clouds::Start() { targetPos = transform().position() + glm::vec3(xOffSet, 0.0f, 0.0f); }

void Clouds::LateUpdate() {
  originalPos = transform().position();
  // Clamped so that a long frame lands on the target: 5 x 0.3 s = 1.5 becomes 1.
  const float t = std::clamp(speedOfMovement * platform::Time::deltaTime(), 0.0f, 1.0f);
  transform().SetPosition(originalPos + (targetPos - originalPos) * t);
}

}  // namespace game
