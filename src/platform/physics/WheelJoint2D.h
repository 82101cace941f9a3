#pragma once

// A wheel on a sprung axle: the connected body (the wheel) slides along the suspension axis
// through `anchor` and turns freely. It sits on the chassis's object, next to its Rigidbody2D.
//
// The suspension's frequency and damping ratio mean what they say for the mass the wheel carries:
// each wheel joint of a chassis gets the share of the chassis's mass that rests on it (by the
// anchors' places either side of the centre of mass; an even split for one or more than two
// wheels), and its spring is k = m (2 pi f)^2, its damper c = 2 m zeta (2 pi f). A chassis that is
// not dynamic springs the wheel's own mass. The axis is at `angle` degrees in the chassis's own
// frame (90: the chassis's up). Everything may change after creation; the joint is rebuilt when
// the axis, an anchor or a body changes, and re-tuned when a mass does.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/FreshOnCopy.h"
#include "platform/physics/Rigidbody2D.h"

class b2WheelJoint;

namespace platform {

class PhysicsSystem;

struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2.0f;  // Hz; 0 leaves the axle free to slide
  float angle = 90.0f;     // degrees, chassis frame
};

struct JointMotor2D {
  float motorSpeed = 0.0f;          // degrees per second of the wheel relative to the chassis
  float maxMotorTorque = 10000.0f;  // newton-metres
};

class WheelJoint2D : public Component {
 public:
  Ref<Rigidbody2D> connectedBody;   // unset: the wheel joint holds this body to a fixed point
  glm::vec2 anchor{0.0f};           // chassis frame
  glm::vec2 connectedAnchor{0.0f};  // wheel frame
  // Sets connectedAnchor to where the anchor lies on the wheel when the joint is first built.
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;  // whether the chassis and the wheel touch each other
  bool useMotor = false;
  JointMotor2D motor;

  WheelJoint2D() = default;
  WheelJoint2D(const WheelJoint2D& other) = default;
  ~WheelJoint2D() override;

  JointSuspension2D suspension() const { return suspensionSettings; }
  void SetSuspension(JointSuspension2D value) { suspensionSettings = value; }

  bool isConnected() const { return rt->joint != nullptr; }
  // The spring in force: sprung mass (kg), stiffness (N/m), damping (N s/m).
  float sprungMass() const { return rt->sprungMass; }
  float stiffness() const { return rt->stiffness; }
  float damping() const { return rt->damping; }
  // Travel of the wheel along the axis from where the joint was built (positive along the axis).
  float jointTranslation() const;
  float jointSpeed() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class ContactTracker;

  struct Runtime {
    PhysicsSystem* system = nullptr;
    b2WheelJoint* joint = nullptr;
    Rigidbody2D* builtBody = nullptr;
    Rigidbody2D* builtConnected = nullptr;
    float builtAngle = 0.0f;
    glm::vec2 builtAnchor{0.0f};
    glm::vec2 builtConnectedAnchor{0.0f};
    bool builtCollision = false;
    bool hasAutoConfigured = false;
    float sprungMass = 0.0f;
    float stiffness = 0.0f;
    float damping = 0.0f;
    bool hasWarned = false;
  };

  // Before a step: builds, rebuilds or re-tunes the Box2D joint.
  void Sync();
  void DestroyJoint();
  bool Uses(const Rigidbody2D* body) const;
  float ComputeSprungMass(const Rigidbody2D& chassis) const;

  JointSuspension2D suspensionSettings;
  FreshOnCopy<Runtime> rt;
};

}  // namespace platform
