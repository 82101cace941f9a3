#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a GameObject, local to its parent. World values are derived
// through the parent chain and kept until this transform, its parent link or anything above
// changes, so they are never stale.
//
// Euler angles are in degrees and follow the usual game-engine convention: a rotation applies z
// first, then x, then y (q = qy * qx * qz). Read-back angles lie in [0, 360).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(&owner) {}

  GameObject& gameObject() const { return *owner; }
  Transform* parent() const;

  glm::vec3 localPosition() const { return localPos; }
  void SetLocalPosition(glm::vec3 value);
  glm::quat localRotation() const { return localRot; }
  void SetLocalRotation(glm::quat value);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 localScale() const { return scale; }
  void SetLocalScale(glm::vec3 value);

  glm::vec3 position() const;
  void SetPosition(glm::vec3 world);
  glm::quat rotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  // Turns by Euler angles in degrees, about this object's own axes or the world's.
  void Rotate(glm::vec3 eulerDegrees, Space relativeTo = Space::Self);
  void Translate(glm::vec3 offset, Space relativeTo = Space::Self);

  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }

  // Bumped on every change of this transform's local values; lets other layers notice edits.
  unsigned changeCount() const { return changes; }
  // Bumped on every change of any transform: nothing moved while it stands still.
  static std::uint64_t anyChangeCount() { return anyChanges; }

  static glm::quat FromEulerDegrees(glm::vec3 degrees);
  static glm::vec3 ToEulerDegrees(glm::quat rotation);

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner;
  glm::vec3 localPos{0.0f};
  glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  unsigned changes = 0;
  static inline std::uint64_t anyChanges = 0;

  // The world matrix and rotation as last derived, with what they were derived from.
  struct WorldCache {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 inverse{1.0f};  // of matrix, once asked for
    bool hasInverse = false;
    std::uint64_t version = 0;  // unique per derivation; 0 before the first
    std::uint64_t parentVersion = 0;
    const Transform* parent = nullptr;
    unsigned ownCount = 0;
  };
  mutable WorldCache world;
  // The cache is known to hold: nothing in the chain above has changed since it was checked.
  // Cleared down the subtree by every change and re-parenting, so a read skips the walk to the root.
  mutable bool isWorldKnown = false;
  static inline std::uint64_t nextWorldVersion = 1;
  const WorldCache& World() const;
  // Clears isWorldKnown here and below (a subtree whose top is not known holds nothing known).
  void ForgetWorld();

  void MarkChanged() {
    ++changes;
    ++anyChanges;
    if (isWorldKnown) {
      ForgetWorld();
    }
  }
};

}  // namespace platform
