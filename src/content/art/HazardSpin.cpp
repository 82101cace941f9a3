/*
 * Scales the turn by the frame's time, so speed ignores the frame rate.
 */
#include "content/art/HazardSpin.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace game {

void HazardSpin::Update() { transform().Rotate({0.0f, 0.0f, degreesPerSecond * platform::Time::deltaTime()}); }

}  // namespace game
