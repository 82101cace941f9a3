#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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

  // What a write leaves behind to work out, only when asked, what Read gave right after it: the
  // physics layer writes every body's pose several times a frame and seldom looks back.
  struct Written {
    glm::mat4 parentToWorld{1.0f};
    glm::quat parentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasParent = false;
    // Read's answer right after the write, bit for bit as WriteAndRead gives it.
    Pose2D ReadBack() const;
  };
  // The last turn about z made into a rotation, kept by each writer: a body is written at the
  // same angle again at the start of the next frame.
  struct TurnCache {
    float angleRad = 0.0f;
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    bool isSet = false;
  };
  // Write, then what ReadBack needs; the same transform values as WriteAndRead.
  Written WriteOnly(Transform& transform, TurnCache& cache) const;
  static Pose2D Lerp(const Pose2D& a, const Pose2D& b, float t);

  bool operator==(const Pose2D&) const = default;
};

}  // namespace platform
