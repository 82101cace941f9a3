#include "platform/physics/WheelJoint2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {
namespace {

b2Vec2 ToB2(glm::vec2 v) { return b2Vec2(v.x, v.y); }
constexpr float kTwoPi = 6.2831853071795864769f;

}  // namespace

WheelJoint2D::~WheelJoint2D() {
  if (rt->system != nullptr) {
    DestroyJoint();
    rt->system->Unregister(*this);
  }
}

void WheelJoint2D::OnEnable() {
  // Built at the next step (or query), once both bodies are in the world.
  PhysicsSystem::Of(engine()).Register(*this);
}

void WheelJoint2D::OnDisable() {
  if (rt->system == nullptr) {
    return;
  }
  DestroyJoint();
  rt->system->Unregister(*this);
}

void WheelJoint2D::DestroyJoint() {
  if (rt->joint != nullptr && rt->system != nullptr) {
    rt->system->world().DestroyJoint(rt->joint);
  }
  // The built bodies stay recorded (never dereferenced): a rebuild onto the same bodies keeps the
  // connected anchor.
  rt->joint = nullptr;
}

bool WheelJoint2D::Uses(const Rigidbody2D* body) const {
  return rt->joint != nullptr && (rt->builtBody == body || rt->builtConnected == body);
}

float WheelJoint2D::jointTranslation() const { return rt->joint != nullptr ? rt->joint->GetJointTranslation() : 0.0f; }

float WheelJoint2D::jointSpeed() const { return rt->joint != nullptr ? rt->joint->GetJointLinearSpeed() : 0.0f; }

float WheelJoint2D::ComputeSprungMass(const Rigidbody2D& chassis) const {
  const Rigidbody2D* wheel = connectedBody ? connectedBody.Get() : nullptr;
  if (chassis.bodyType != Rigidbody2D::BodyType::Dynamic) {
    return wheel != nullptr && wheel->bodyType == Rigidbody2D::BodyType::Dynamic ? wheel->mass() : 0.0f;
  }
  float total = chassis.mass();
  if (wheel == nullptr) {
    return total;  // the body hangs on its spring from a fixed point
  }
  // The joints of this object, found through the world's list (runs every step).
  const WheelJoint2D* wheels[2] = {nullptr, nullptr};
  std::size_t wheelCount = 0;
  for (const WheelJoint2D* joint : rt->system->joints) {
    if (&joint->gameObject() == &gameObject() && joint->connectedBody) {
      if (wheelCount < 2) {
        wheels[wheelCount] = joint;
      }
      ++wheelCount;
    }
  }
  if (wheelCount == 2) {
    // Two wheels share the load like a beam on two supports: each carries the part of the mass
    // that lies towards it from the centre of mass.
    const WheelJoint2D* other = wheels[0] == this ? wheels[1] : wheels[0];
    float comX = chassis.centerOfMass().x;
    float mine = anchor.x - comX;
    float theirs = other->anchor.x - comX;
    float span = std::abs(mine) + std::abs(theirs);
    if (mine * theirs <= 0.0f && span > 1e-4f) {
      // A wheel right under the centre of mass still gets a little, or its spring would vanish.
      return std::max(total * std::abs(theirs) / span, 0.05f * total);
    }
  }
  return wheelCount == 0 ? total : total / static_cast<float>(wheelCount);
}

void WheelJoint2D::Sync() {
  Ref<Rigidbody2D> own = GetComponent<Rigidbody2D>();
  if (!own || !own->isSimulated()) {
    if (!own && !rt->hasWarned) {
      Log::Warning("wheel joint on '" + name() + "' needs a Rigidbody2D on the same object");
      rt->hasWarned = true;
    }
    DestroyJoint();
    return;
  }
  Rigidbody2D* wheel = nullptr;
  if (connectedBody.isSet()) {
    if (!connectedBody || !connectedBody->isSimulated()) {
      DestroyJoint();  // the wheel is out of the world for now
      return;
    }
    wheel = connectedBody.Get();
    if (wheel == own.Get()) {
      if (!rt->hasWarned) {
        Log::Warning("wheel joint on '" + name() + "' is connected to its own body");
        rt->hasWarned = true;
      }
      DestroyJoint();
      return;
    }
  }
  b2Body* bodyA = own->rt->body;
  b2Body* bodyB = wheel != nullptr ? wheel->rt->body : &rt->system->groundBody();
  float angle = suspensionSettings.angle;
  bool hasNewAnchor = anchor != rt->builtAnchor || wheel != rt->builtConnected || own.Get() != rt->builtBody;
  bool isStale = rt->joint == nullptr || hasNewAnchor || angle != rt->builtAngle ||
                 (!autoConfigureConnectedAnchor && connectedAnchor != rt->builtConnectedAnchor) ||
                 enableCollision != rt->builtCollision;
  if (isStale) {
    // Box2D fixes a wheel joint's axis and anchors at creation: a change builds a new joint. The
    // connected anchor is kept, so a new angle alone does not move the wheel's rest point.
    if (autoConfigureConnectedAnchor && (!rt->hasAutoConfigured || hasNewAnchor)) {
      b2Vec2 local = bodyB->GetLocalPoint(bodyA->GetWorldPoint(ToB2(anchor)));
      connectedAnchor = glm::vec2(local.x, local.y);
      rt->hasAutoConfigured = true;
    }
    if (!std::isfinite(angle) || !std::isfinite(anchor.x) || !std::isfinite(anchor.y) ||
        !std::isfinite(connectedAnchor.x) || !std::isfinite(connectedAnchor.y)) {
      if (!rt->hasWarned) {
        Log::Warning("wheel joint on '" + name() + "': an anchor or the suspension angle is not a number");
        rt->hasWarned = true;
      }
      DestroyJoint();
      return;
    }
    if (rt->joint != nullptr) {
      rt->system->world().DestroyJoint(rt->joint);
      rt->joint = nullptr;
    }
    float radians = glm::radians(angle);
    b2WheelJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = ToB2(anchor);
    def.localAnchorB = ToB2(connectedAnchor);
    def.localAxisA = b2Vec2(std::cos(radians), std::sin(radians));
    def.collideConnected = enableCollision;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    rt->joint = static_cast<b2WheelJoint*>(rt->system->world().CreateJoint(&def));
    rt->builtBody = own.Get();
    rt->builtConnected = wheel;
    rt->builtAngle = angle;
    rt->builtAnchor = anchor;
    rt->builtConnectedAnchor = connectedAnchor;
    rt->builtCollision = enableCollision;
    rt->stiffness = -1.0f;  // tune below
    rt->damping = -1.0f;
  }

  float mass = ComputeSprungMass(*own);
  float frequency = std::isfinite(suspensionSettings.frequency) ? std::max(0.0f, suspensionSettings.frequency) : 0.0f;
  float ratio = std::isfinite(suspensionSettings.dampingRatio) ? std::max(0.0f, suspensionSettings.dampingRatio) : 0.0f;
  float omega = kTwoPi * frequency;
  float stiffness = mass * omega * omega;
  float damping = 2.0f * mass * ratio * omega;
  rt->sprungMass = mass;
  if (stiffness != rt->stiffness || damping != rt->damping) {
    rt->joint->SetStiffness(stiffness);
    rt->joint->SetDamping(damping);
    rt->stiffness = stiffness;
    rt->damping = damping;
    bodyA->SetAwake(true);  // a resting wheel would not feel its new spring
    bodyB->SetAwake(true);
  }
  rt->joint->EnableMotor(useMotor);
  if (useMotor) {
    float speed = std::isfinite(motor.motorSpeed) ? glm::radians(motor.motorSpeed) : 0.0f;
    float torque = std::isfinite(motor.maxMotorTorque) ? std::max(0.0f, motor.maxMotorTorque) : 0.0f;
    rt->joint->SetMotorSpeed(speed);
    rt->joint->SetMaxMotorTorque(torque);
  }
}

}  // namespace platform
