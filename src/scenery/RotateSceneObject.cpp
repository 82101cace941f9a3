/*
 * Turns an object by a rate times the step length, in one of two modes.
 */
#include "scenery/RotateSceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace game {

void RotateSceneObject::FixedUpdate() {
  const float step = platform::Time::deltaTime();
  platform::Transform& t = transform();
  if (local) {
    const glm::quat turn = glm::angleAxis(glm::radians(rot_speed_x * step), glm::normalize(t.up()));
    // The turn is applied after the current rotation; 90 degrees per second over 0.02 s is 1.8
    // degrees.
    t.SetRotation(turn * t.rotation());
  } else {
    t.Rotate(glm::vec3(rot_speed_x, rot_speed_y, rot_speed_z) * step, platform::Space::World);
  }
}

}  // namespace game
