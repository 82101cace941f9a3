#include "platform/physics/Pose2D.h"

#include "platform/core/Transform.h"

namespace platform {

Pose2D Pose2D::Read(const Transform& transform) {
  glm::vec3 position = transform.position();
  return Pose2D{glm::vec2(position.x, position.y), glm::radians(transform.eulerAngles().z)};
}

void Pose2D::Write(Transform& transform) const {
  glm::vec3 world = transform.position();
  transform.SetPosition(glm::vec3(position.x, position.y, world.z));
  glm::vec3 euler = transform.eulerAngles();
  transform.SetRotation(Transform::FromEulerDegrees(glm::vec3(euler.x, euler.y, glm::degrees(angleRad))));
}

Pose2D Pose2D::Lerp(const Pose2D& a, const Pose2D& b, float t) {
  // Body angles are continuous (no wrap at 360), so a plain blend turns the short way.
  return Pose2D{a.position + (b.position - a.position) * t, a.angleRad + (b.angleRad - a.angleRad) * t};
}

}  // namespace platform
