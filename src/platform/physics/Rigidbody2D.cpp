/*
 * Keeps a Box2D body in step with a component's fields and its object's Transform. Enabling
 * creates the body from the object's pose, pulls in the colliders below it and then sets the mass;
 * disabling undoes this in reverse and saves the velocities for the next body. Around a physics
 * step, SyncBeforeStep pushes changed fields, object moves and a pending move target into the
 * body, and AfterStep records the pose that came out. Both sides share `rt`: its applied values
 * show which fields changed, and its recorded pose and stamp tell a move by the game from the
 * layer's own writes. A null `rt->body` means out of the world, where setters store their value or
 * do nothing.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {
namespace {

// Dynamic leaves the switch, so a value outside the enum also becomes a dynamic body.
b2BodyType ToBox2D(Rigidbody2D::BodyType type) {
  switch (type) {
    case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static: return b2_staticBody;
    case Rigidbody2D::BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

bool IsFinite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool IsFinite(const Pose2D& pose) { return IsFinite(pose.position) && std::isfinite(pose.angleRad); }
// Turns NaN, infinity and negatives into 0, so a drag of -2 means no damping: Box2D asserts that a
// new body's damping is finite and not negative.
float NonNegative(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }
b2Vec2 ToB2(glm::vec2 v) { return b2Vec2(v.x, v.y); }
glm::vec2 ToGlm(const b2Vec2& v) { return glm::vec2(v.x, v.y); }

// Both axis bits (1 | 2 = 3). Masking with it drops the rotation bit, so FreezeAll (7) becomes 3.
constexpr RigidbodyConstraints2D kFreezePosition = RigidbodyConstraints2D::FreezePosition;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // Normally gone at OnDisable; this covers a component freed while still in the world.
  if (rt->system != nullptr) {
    // Inside a destructor this virtual call runs this class's OnDisable, even where a derived
    // class overrides it.
    OnDisable();
  }
}

// Registration comes before CreateBody because a frozen axis makes ApplyConstraints reach the
// world through `rt->system`.
void Rigidbody2D::OnEnable() {
  PhysicsSystem& system = PhysicsSystem::Of(engine());
  system.Register(*this);
  CreateBody(system);
  // Colliders below that are already in the world (on a farther body, or static) move here.
  for (auto& collider : gameObject().GetComponentsInChildren<Collider2D>(true)) {
    if (collider->rt->system != nullptr) {
      collider->Attach();
    }
  }
  // Last, because Box2D recomputes a body's mass from densities as fixtures with density are
  // added, which would overwrite a mass set earlier.
  ApplyMass();
}

void Rigidbody2D::OnDisable() {
  PhysicsSystem* system = rt->system;
  if (system == nullptr) {
    return;
  }
  // Box2D deletes the joints attached to a body along with it, so joints must let go while their
  // pointers still lead somewhere.
  system->ReleaseJointsOf(*this);
  // Taken before anything is detached, since the same list is needed again after the body is gone.
  std::vector<Collider2D*> mine = system->CollidersOn(*this);
  for (Collider2D* collider : mine) {
    collider->Detach();
  }
  DestroyBody();
  system->Unregister(*this);
  // Colliders that stay in the world (only this component was switched off) find the next body.
  for (Collider2D* collider : mine) {
    if (collider->isActiveAndEnabled()) {
      collider->Attach();
    }
  }
}

void Rigidbody2D::CreateBody(PhysicsSystem& system) {
  Pose2D pose = Pose2D::Read(transform());
  if (!IsFinite(pose)) {
    Log::Error("rigid body on '" + name() + "': its object's position is not a number; placed at the origin");
    pose = Pose2D{};
  }
  b2BodyDef def;
  def.type = ToBox2D(bodyType);
  def.position = ToB2(pose.position);
  def.angle = pose.angleRad;
  // The velocities saved when the last body was destroyed, or set while there was none. The
  // pending spin is in degrees per second, Box2D's in radians.
  def.linearVelocity = ToB2(rt->pendingVelocity);
  def.angularVelocity = glm::radians(rt->pendingAngularVelocity);
  def.linearDamping = NonNegative(drag);
  def.angularDamping = NonNegative(angularDrag);
  // Only a non-finite scale falls back to 1; zero and negative scales are passed on.
  def.gravityScale = std::isfinite(gravityScale) ? gravityScale : 1.0f;
  def.fixedRotation = HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation);
  def.bullet = continuousCollision;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  rt->body = system.world().CreateBody(&def);
  // From here the applied values mirror the fields, so the first ApplySettings finds no false
  // changes.
  rt->appliedType = bodyType;
  rt->appliedDrag = drag;
  rt->appliedAngularDrag = angularDrag;
  rt->appliedGravityScale = gravityScale;
  rt->appliedBullet = continuousCollision;
  // Only the rotation bit is in the definition above. With FreezeAll this stores 4, so
  // ApplyConstraints below still sees the position bits differ (3 against 0) and builds the joint.
  rt->appliedConstraints = constraints & RigidbodyConstraints2D::FreezeRotation;
  // Records what the object really holds, not the origin fallback, so the fallback is not mistaken
  // for a move by the game.
  SetRecordedPose(Pose2D::Read(transform()));
  rt->recordedStamp = TransformStamp::Of(transform());
  rt->physicsPose = BodyPose();
  // With equal poses, interpolation stands still until the first step.
  rt->previousPose = rt->physicsPose;
  rt->isShowingBlend = false;
  ApplyConstraints();
}

void Rigidbody2D::DestroyBody() {
  if (rt->body == nullptr) {
    return;
  }
  // A move the game made since the blend was written wins over the body's pose.
  if (rt->isShowingBlend && !HasObjectMoved()) {
    WritePose(rt->physicsPose);  // leave the object where the body really is
  }
  b2World& world = rt->system->world();
  // Destroyed before the body, which would otherwise take the joint with it and leave this pointer
  // dangling.
  if (rt->constraintJoint != nullptr) {
    world.DestroyJoint(rt->constraintJoint);
    rt->constraintJoint = nullptr;
  }
  rt->pendingVelocity = ToGlm(rt->body->GetLinearVelocity());
  rt->pendingAngularVelocity = glm::degrees(rt->body->GetAngularVelocity());
  world.DestroyBody(rt->body);
  rt->body = nullptr;
  rt->isShowingBlend = false;
  rt->moveTarget.reset();
  rt->isMoving = false;
}

// Must run again after whatever makes Box2D recompute mass from densities: new fixtures, a type
// change, or a fixed-rotation change. Without a dynamic body it does nothing; massKg and
// explicitCenter wait for the next call.
void Rigidbody2D::ApplyMass() {
  b2Body* body = rt->body;
  if (body == nullptr || body->GetType() != b2_dynamicBody) {
    return;
  }
  // Box2D would weigh the colliders at their density; the game gives the whole body one mass,
  // spread by area, so scale what the solid colliders add up to.
  float areaMass = 0.0f;
  b2Vec2 weighted(0.0f, 0.0f);
  float inertiaAtOrigin = 0.0f;
  for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
    if (fixture->GetDensity() <= 0.0f) {
      continue;
    }
    b2MassData part;
    fixture->GetMassData(&part);
    areaMass += part.mass;
    weighted += part.mass * part.center;
    // Box2D gives each part's inertia about the body's origin, so the parts can simply be added.
    inertiaAtOrigin += part.I;
  }
  glm::vec2 center(0.0f);
  float inertiaAtCenter = 0.0f;
  if (areaMass > 0.0f) {
    center = ToGlm(weighted) / areaMass;
    // Moves the inertia to the centre, then scales it to the game's mass. Parts of mass 1 at x = 0
    // and 3 at x = 4, each with inertia 1 about its own centre, give centre 12 / 4 = 3 and 50 at
    // the origin; 50 - 4 * 9 = 14, and a mass of 8 kg doubles it to 28.
    inertiaAtCenter = (inertiaAtOrigin - areaMass * glm::dot(center, center)) * (massKg / areaMass);
  }
  // Only the centre is replaced; the inertia about it stays as the colliders gave it.
  if (explicitCenter) {
    center = *explicitCenter;
  }
  b2MassData data;
  data.mass = massKg;
  data.center = ToB2(center);
  // Box2D expects inertia about the origin: 28 + 8 * 9 = 100 in the example above. With 0, as for
  // a body without solid colliders, torques do not turn it.
  data.I = inertiaAtCenter > 0.0f ? inertiaAtCenter + massKg * glm::dot(center, center) : 0.0f;
  // Box2D asserts that the inertia it derives back is positive; rounding must not trip it.
  if (data.I > 0.0f && !(data.I - data.mass * b2Dot(data.center, data.center) > 0.0f)) {
    data.I = 0.0f;
  }
  body->SetMassData(&data);
}

// Needs a body; SyncBeforeStep checks. Raw fields are compared, so a NaN, unequal even to itself,
// is replaced by its fallback on each call.
void Rigidbody2D::ApplySettings() {
  b2Body* body = rt->body;
  if (bodyType != rt->appliedType) {
    body->SetType(ToBox2D(bodyType));
    rt->appliedType = bodyType;
    // SetType recomputed the mass from densities.
    ApplyMass();
  }
  if (drag != rt->appliedDrag) {
    body->SetLinearDamping(NonNegative(drag));
    rt->appliedDrag = drag;
  }
  if (angularDrag != rt->appliedAngularDrag) {
    body->SetAngularDamping(NonNegative(angularDrag));
    rt->appliedAngularDrag = angularDrag;
  }
  if (gravityScale != rt->appliedGravityScale) {
    body->SetGravityScale(std::isfinite(gravityScale) ? gravityScale : 1.0f);
    rt->appliedGravityScale = gravityScale;
  }
  if (continuousCollision != rt->appliedBullet) {
    body->SetBullet(continuousCollision);
    rt->appliedBullet = continuousCollision;
  }
  // Called even when no field changed, because the centre of mass may have moved under an existing
  // joint.
  ApplyConstraints();
}

void Rigidbody2D::ApplyConstraints() {
  b2Body* body = rt->body;
  bool freezeRotation = HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation);
  if (freezeRotation != HasConstraint(rt->appliedConstraints, RigidbodyConstraints2D::FreezeRotation)) {
    body->SetFixedRotation(freezeRotation);  // also stops the turning
    ApplyMass();                             // Box2D recomputed the mass from densities
  }
  RigidbodyConstraints2D position = constraints & kFreezePosition;
  // Read after ApplyMass above, which may have set another centre.
  glm::vec2 localCenter = ToGlm(body->GetLocalCenter());
  // The joint's anchors are fixed at creation, so new colliders or a new centre of mass call for a
  // new joint.
  bool centerMoved = rt->constraintJoint != nullptr && localCenter != rt->constraintCenter;
  if (position != (rt->appliedConstraints & kFreezePosition) || centerMoved) {
    b2World& world = rt->system->world();
    if (rt->constraintJoint != nullptr) {
      world.DestroyJoint(rt->constraintJoint);
      rt->constraintJoint = nullptr;
    }
    // Box2D has no axis locks: hold the centre of mass on a line (wheel joint without spring or
    // motor: free along the line and free to turn) or at a point (revolute joint), against the
    // fixed ground body.
    b2Vec2 center = body->GetWorldCenter();
    b2Body& ground = rt->system->groundBody();
    b2Vec2 velocity = body->GetLinearVelocity();
    if (position == kFreezePosition) {
      b2RevoluteJointDef def;
      def.bodyA = &ground;
      def.bodyB = body;
      def.localAnchorA = center;
      def.localAnchorB = body->GetLocalCenter();
      rt->constraintJoint = world.CreateJoint(&def);
      velocity.SetZero();
    } else if (position != RigidbodyConstraints2D::None) {
      // Both axes and none are handled already, so exactly one axis is frozen here.
      bool freezeX = position == RigidbodyConstraints2D::FreezePositionX;
      b2WheelJointDef def;
      def.bodyA = &ground;
      def.bodyB = body;
      def.localAnchorA = center;
      def.localAnchorB = body->GetLocalCenter();
      // The axis is the direction left free: freezing X lets the body slide along Y.
      def.localAxisA = freezeX ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f);
      rt->constraintJoint = world.CreateJoint(&def);
      (freezeX ? velocity.x : velocity.y) = 0.0f;
    }
    // Drops the speed along frozen axes: with X frozen, (3, 4) becomes (0, 4). When the constraint
    // was lifted, the velocity goes back unchanged.
    body->SetLinearVelocity(velocity);
    rt->constraintCenter = localCenter;
  }
  rt->appliedConstraints = constraints;
}

Pose2D Rigidbody2D::BodyPose() const { return Pose2D{ToGlm(rt->body->GetPosition()), rt->body->GetAngle()}; }

// The order matters: a teleport comes before the kinematic move, so the needed velocity is
// measured from the new place. A query leaves the move target for the next real step.
void Rigidbody2D::SyncBeforeStep(double stepS, bool checkMoves) {
  if (rt->body == nullptr) {
    return;
  }
  ApplySettings();
  if (checkMoves && HasObjectMoved()) {
    TeleportToObject();
  }
  if (stepS > 0.0 && rt->moveTarget) {
    // A kinematic move: the velocity that lands on the target in one step, for this step only.
    rt->velocityBeforeMove = ToGlm(rt->body->GetLinearVelocity());
    // From x = 2 to a target of 2.5 in a 0.02 s step takes 25 m/s.
    glm::vec2 needed = (*rt->moveTarget - ToGlm(rt->body->GetPosition())) / static_cast<float>(stepS);
    rt->body->SetLinearVelocity(ToB2(needed));
    // A needed velocity of zero would not wake a sleeping body by itself.
    rt->body->SetAwake(true);
    rt->moveTarget.reset();
    rt->isMoving = true;
  }
}

// Tries the cheap stamp first and compares poses only when it differs. On true the records are
// left as they are; TeleportToObject updates them.
bool Rigidbody2D::HasObjectMoved() {
  if (rt->recordedStamp.Matches(transform())) {
    return false;
  }
  if (!(Pose2D::Read(transform()) == RecordedPose())) {
    return true;
  }
  // Renewed so that the next check can stop at the stamp again.
  rt->recordedStamp = TransformStamp::Of(transform());  // touched but not moved
  return false;
}

void Rigidbody2D::TeleportToObject() {
  Pose2D now = Pose2D::Read(transform());
  if (!IsFinite(now)) {
    Log::Error("rigid body on '" + name() + "': its object was moved to a position that is not a number; ignored");
    SetRecordedPose(now);
    // A NaN pose never equals itself, so it is this stamp that keeps the error from being logged
    // again until the transform changes.
    rt->recordedStamp = TransformStamp::Of(transform());
    return;
  }
  // Only what changed: a turn alone keeps the body's place, a move alone keeps its (continuous) angle.
  b2Vec2 position = rt->body->GetPosition();
  float angle = rt->body->GetAngle();
  // The recorded pose may be a blended one, so an unchanged position or angle is taken from the
  // body, not from the object.
  if (now.position != RecordedPose().position) {
    position = ToB2(now.position);
  }
  if (now.angleRad != RecordedPose().angleRad) {
    angle = now.angleRad;
  }
  rt->body->SetTransform(position, angle);
  rt->body->SetAwake(true);
  SetRecordedPose(now);
  rt->recordedStamp = TransformStamp::Of(transform());
  rt->physicsPose = BodyPose();
  // Both poses jump together, or interpolation would sweep the object across the gap.
  rt->previousPose = rt->physicsPose;
  rt->isShowingBlend = false;
  if ((constraints & kFreezePosition) != RigidbodyConstraints2D::None) {
    // Forgetting the applied position bits makes ApplyConstraints see a change, drop the old joint
    // and anchor a new one here.
    rt->appliedConstraints = rt->appliedConstraints & RigidbodyConstraints2D::FreezeRotation;
    ApplyConstraints();  // hold the new place, not the old one
  }
}

// Call once per step: a second call would make both poses equal and lose the blend.
void Rigidbody2D::AfterStep() {
  if (rt->body == nullptr) {
    return;
  }
  if (rt->isMoving) {
    // Without this the body would coast on at the speed that was only meant to reach the target.
    rt->body->SetLinearVelocity(ToB2(rt->velocityBeforeMove));
    rt->isMoving = false;
  }
  rt->previousPose = rt->physicsPose;
  rt->physicsPose = BodyPose();
  rt->isShowingBlend = false;
}

void Rigidbody2D::WritePose(const Pose2D& pose) {
  rt->pendingReadBack = pose.WriteOnly(transform(), rt->turnCache);
  // Stamped after the write, so the layer's own change does not look like a move by the game.
  rt->recordedStamp = TransformStamp::Of(transform());
}

// The transform may not give back exactly the pose written, so moves are judged against the
// read-back value. It is worked out at most once per write.
const Pose2D& Rigidbody2D::RecordedPose() {
  if (rt->pendingReadBack) {
    rt->recordedPose = rt->pendingReadBack->ReadBack();
    rt->pendingReadBack.reset();
  }
  return rt->recordedPose;
}

void Rigidbody2D::SetRecordedPose(const Pose2D& pose) {
  rt->recordedPose = pose;
  // A read-back left over from an earlier write would replace this pose at the next RecordedPose.
  rt->pendingReadBack.reset();
}

// 0 for a root object, 2 for a grandchild of one.
int Rigidbody2D::Depth() const {
  int depth = 0;
  for (const GameObject* at = gameObject().parent(); at != nullptr; at = at->parent()) {
    ++depth;
  }
  return depth;
}

void Rigidbody2D::SetMass(float kg) {
  // Written as a negation so that NaN is refused too; the old mass stays.
  if (!(kg > 0.0f) || !std::isfinite(kg)) {
    Log::Warning("rigid body on '" + name() + "': mass must be a positive number, got " + std::to_string(kg));
    return;
  }
  massKg = kg;
  ApplyMass();
}

glm::vec2 Rigidbody2D::centerOfMass() const {
  if (explicitCenter) {
    return *explicitCenter;
  }
  return rt->body != nullptr ? ToGlm(rt->body->GetLocalCenter()) : glm::vec2(0.0f);
}

void Rigidbody2D::SetCenterOfMass(glm::vec2 local) {
  if (!IsFinite(local)) {
    Log::Warning("rigid body on '" + name() + "': centre of mass is not a number; ignored");
    return;
  }
  explicitCenter = local;
  ApplyMass();
}

// The next ApplyMass derives the centre from the colliders again.
void Rigidbody2D::ResetCenterOfMass() {
  explicitCenter.reset();
  ApplyMass();
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
  if (rt->body != nullptr) {
    return ToGlm(rt->body->GetWorldCenter());
  }
  return glm::vec2(transform().TransformPoint(glm::vec3(centerOfMass(), 0.0f)));
}

float Rigidbody2D::inertia() const {
  if (rt->body == nullptr || rt->body->GetType() != b2_dynamicBody) {
    return 0.0f;
  }
  b2Vec2 c = rt->body->GetLocalCenter();
  // GetInertia is about the body's origin, so this takes off the offset ApplyMass added: 100 - 8 *
  // 9 = 28.
  return rt->body->GetInertia() - rt->body->GetMass() * b2Dot(c, c);
}

glm::vec2 Rigidbody2D::position() const {
  if (rt->body != nullptr) {
    return ToGlm(rt->body->GetPosition());
  }
  return Pose2D::Read(transform()).position;
}

float Rigidbody2D::rotation() const {
  if (rt->body != nullptr) {
    return glm::degrees(rt->body->GetAngle());
  }
  return transform().eulerAngles().z;
}

void Rigidbody2D::SetPosition(glm::vec2 world) {
  if (!IsFinite(world)) {
    Log::Warning("rigid body on '" + name() + "': position is not a number; ignored");
    return;
  }
  // Without a body only the object moves; CreateBody reads its pose later.
  if (rt->body == nullptr) {
    Pose2D pose = Pose2D::Read(transform());
    pose.position = world;
    pose.Write(transform());
    return;
  }
  // A move of the object since the last step must reach the body first, or the pose written back
  // below would undo it.
  PhysicsSystem::Of(engine()).SyncTransforms();
  rt->body->SetTransform(ToB2(world), rt->body->GetAngle());
  rt->body->SetAwake(true);
  rt->physicsPose = BodyPose();
  rt->previousPose = rt->physicsPose;
  WritePose(rt->physicsPose);
  // The joint still holds the old place, so it is rebuilt as in TeleportToObject.
  if ((constraints & kFreezePosition) != RigidbodyConstraints2D::None) {
    rt->appliedConstraints = rt->appliedConstraints & RigidbodyConstraints2D::FreezeRotation;
    ApplyConstraints();
  }
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    Log::Warning("rigid body on '" + name() + "': rotation is not a number; ignored");
    return;
  }
  if (rt->body == nullptr) {
    Pose2D pose = Pose2D::Read(transform());
    pose.angleRad = glm::radians(degrees);
    pose.Write(transform());
    return;
  }
  PhysicsSystem::Of(engine()).SyncTransforms();  // as in SetPosition
  // The angle is not wrapped: 720 stays two full turns.
  rt->body->SetTransform(rt->body->GetPosition(), glm::radians(degrees));
  rt->body->SetAwake(true);
  rt->physicsPose = BodyPose();
  rt->previousPose = rt->physicsPose;
  WritePose(rt->physicsPose);
}

// A later call before the step replaces the target. It outlasts queries, but DestroyBody drops it.
void Rigidbody2D::MovePosition(glm::vec2 world) {
  if (!IsFinite(world)) {
    Log::Warning("rigid body on '" + name() + "': move target is not a number; ignored");
    return;
  }
  rt->moveTarget = world;
}

glm::vec2 Rigidbody2D::velocity() const {
  return rt->body != nullptr ? ToGlm(rt->body->GetLinearVelocity()) : rt->pendingVelocity;
}

void Rigidbody2D::SetVelocity(glm::vec2 metresPerS) {
  if (!IsFinite(metresPerS)) {
    Log::Warning("rigid body on '" + name() + "': velocity is not a number; ignored");
    return;
  }
  // Each axis is tested alone, so FreezePosition and FreezeAll clear both.
  if (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX)) {
    metresPerS.x = 0.0f;
  }
  if (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY)) {
    metresPerS.y = 0.0f;
  }
  if (rt->body != nullptr) {
    rt->body->SetLinearVelocity(ToB2(metresPerS));
  } else {
    rt->pendingVelocity = metresPerS;
  }
}

float Rigidbody2D::angularVelocity() const {
  return rt->body != nullptr ? glm::degrees(rt->body->GetAngularVelocity()) : rt->pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degPerS) {
  if (!std::isfinite(degPerS)) {
    Log::Warning("rigid body on '" + name() + "': angular velocity is not a number; ignored");
    return;
  }
  // Box2D would still turn a fixed-rotation body whose spin is set; a frozen rotation stays put.
  if (HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation)) {
    degPerS = 0.0f;
  }
  if (rt->body != nullptr) {
    rt->body->SetAngularVelocity(glm::radians(degPerS));
  } else {
    rt->pendingAngularVelocity = degPerS;
  }
}

// Unlike a velocity, a force given without a body is dropped, not stored. On 2 kg, a force of 10
// over a 0.02 s step adds 0.1 m/s, while an impulse of 10 adds 5 m/s at once.
void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  if (rt->body == nullptr || !IsFinite(force)) {
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    rt->body->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    rt->body->ApplyForceToCenter(ToB2(force), true);
  }
}

// Off the centre of mass this also turns the body: 10 N upwards, 0.5 m to the right of it, adds a
// torque of 5.
void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode) {
  if (rt->body == nullptr || !IsFinite(force) || !IsFinite(worldPoint)) {
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    rt->body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  } else {
    rt->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (rt->body == nullptr || !std::isfinite(torque)) {
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    rt->body->ApplyAngularImpulse(torque, true);
  } else {
    rt->body->ApplyTorque(torque, true);
  }
}

// A body out of the world reads as not sleeping.
bool Rigidbody2D::IsSleeping() const { return rt->body != nullptr && !rt->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (rt->body != nullptr) {
    rt->body->SetAwake(true);
  }
}

Pose2D Rigidbody2D::InterpolatedPose(float alpha) const {
  if (rt->body == nullptr) {
    return Pose2D::Read(transform());
  }
  // The clamp rules out extrapolation: an alpha of 1.5 gives the last step's pose.
  return Pose2D::Lerp(rt->previousPose, rt->physicsPose, glm::clamp(alpha, 0.0f, 1.0f));
}

}  // namespace platform
