#pragma once

// A 2D rigid body on Box2D. World units are metres, masses kilograms, forces newtons, torques
// newton-metres, angles degrees (angular velocity in degrees per second), time seconds.
//
// The body lives in the world while its component is enabled and its object active; colliders on
// the object and on children without a body of their own make up its shape. Moving or turning
// the object (or an ancestor) through its Transform moves the body before the next step, keeping
// its velocities. The fields below may be edited at any time; they apply before the next step.
//
// With `interpolate` on, the object's Transform shows the pose blended between the last two
// physics steps while frames are updated and drawn; inside physics steps (FixedUpdate, contact
// callbacks) it holds the exact pose of the last step. position() and rotation() always read the
// body itself.

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/FreshOnCopy.h"
#include "platform/physics/Pose2D.h"
#include "platform/physics/TransformStamp.h"

class b2Body;
class b2Joint;

namespace platform {

class PhysicsSystem;

enum class RigidbodyConstraints2D : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints2D& operator|=(RigidbodyConstraints2D& a, RigidbodyConstraints2D b) { return a = a | b; }
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// Force: added over the next physics step (then cleared). Impulse: an immediate change of momentum.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1.0f;
  float drag = 0.0f;          // linear damping, per second
  float angularDrag = 0.05f;  // angular damping, per second
  RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
  bool interpolate = true;
  // Continuous collision against other moving bodies too (against static ones it always is).
  bool continuousCollision = false;

  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other) = default;
  ~Rigidbody2D() override;

  // The whole body's mass, spread over its colliders by their areas (1 kg unless set).
  float mass() const { return massKg; }
  void SetMass(float kg);
  // Centre of mass in the body's local frame; computed from the colliders unless set.
  glm::vec2 centerOfMass() const;
  void SetCenterOfMass(glm::vec2 local);
  void ResetCenterOfMass();
  glm::vec2 worldCenterOfMass() const;
  // Rotational inertia about the centre of mass (kg m^2); 0 for a body without solid colliders.
  float inertia() const;

  glm::vec2 position() const;
  float rotation() const;  // degrees, continuous (720 after two turns)
  // Teleport at once (object and body); velocities are kept.
  void SetPosition(glm::vec2 world);
  void SetRotation(float degrees);
  // Kinematic motion to this position over the next physics step.
  void MovePosition(glm::vec2 world);

  glm::vec2 velocity() const;
  void SetVelocity(glm::vec2 metresPerS);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degPerS);

  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool isKinematic() const { return bodyType == BodyType::Kinematic; }
  bool IsSleeping() const;
  void WakeUp();
  // True while the body is in the world (enabled component on an active object).
  bool isSimulated() const { return rt->body != nullptr; }

  // The pose between the last two steps at fraction alpha in [0, 1] (1: the last step).
  Pose2D InterpolatedPose(float alpha) const;

 private:
  const Pose2D& RecordedPose();
  void SetRecordedPose(const Pose2D& pose);

 public:
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class Collider2D;
  friend class WheelJoint2D;

  struct Runtime {
    PhysicsSystem* system = nullptr;
    b2Body* body = nullptr;
    b2Joint* constraintJoint = nullptr;
    BodyType appliedType = BodyType::Dynamic;
    float appliedGravityScale = 1.0f;
    float appliedDrag = 0.0f;
    float appliedAngularDrag = 0.0f;
    bool appliedBullet = false;
    RigidbodyConstraints2D appliedConstraints = RigidbodyConstraints2D::None;
    glm::vec2 constraintCenter{0.0f};
    // The object's pose as last written or read by the physics layer; after a write, worked out
    // from what the write left only when something asks (RecordedPose).
    Pose2D recordedPose;
    std::optional<Pose2D::Written> pendingReadBack;
    Pose2D::TurnCache turnCache;
    TransformStamp recordedStamp;  // its transform chain then: unchanged means not moved
    Pose2D previousPose;           // body pose before the last step
    Pose2D physicsPose;            // body pose after the last step
    bool isShowingBlend = false;
    bool isMovedByGame = false;  // marks of one pose-writing pass
    std::optional<glm::vec2> moveTarget;
    bool isMoving = false;
    glm::vec2 velocityBeforeMove{0.0f};
    glm::vec2 pendingVelocity{0.0f};  // kept while the body is out of the world
    float pendingAngularVelocity = 0.0f;
  };

  void CreateBody(PhysicsSystem& system);
  void DestroyBody();
  void ApplyMass();
  void ApplySettings();
  void ApplyConstraints();
  Pose2D BodyPose() const;
  // Before a step: fields, moves of the object, kinematic moves. stepS 0: a query, no moves.
  // checkMoves false: no transform has changed since the last sync.
  void SyncBeforeStep(double stepS, bool checkMoves);
  bool HasObjectMoved();
  void TeleportToObject();
  void AfterStep();
  void WritePose(const Pose2D& pose);
  int Depth() const;

  float massKg = 1.0f;
  std::optional<glm::vec2> explicitCenter;
  FreshOnCopy<Runtime> rt;
};

}  // namespace platform
