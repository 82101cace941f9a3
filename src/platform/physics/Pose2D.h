#pragma once

#include <glm/glm.hpp>

namespace platform {

class Transform;

// An object's place in the 2D world: its world x and y and its turn about z (the z Euler angle).
// Bodies read and write their objects through this, so a 2D body never touches the z position or
// the x and y Euler angles of its object (a wreck turned 180 degrees about y stays turned).
struct Pose2D {
  glm::vec2 position{0.0f};
  float angleRad = 0.0f;

  static Pose2D Read(const Transform& transform);
  void Write(Transform& transform) const;
  // Writes, and returns what Read gives afterwards (bit for bit) without walking the parents again.
  Pose2D WriteAndRead(Transform& transform) const;
  static Pose2D Lerp(const Pose2D& a, const Pose2D& b, float t);

  bool operator==(const Pose2D&) const = default;
};

}  // namespace platform
