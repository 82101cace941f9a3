#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace platform {
namespace {

// Box2D needs a finite ray; beyond this an unbounded cast is cast again over a short stretch
// around its hit, so the hit point keeps centimetre precision.
constexpr float kLongestRay = 100000.0f;
constexpr float kPreciseRay = 1000.0f;

bool IsFinite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

class ClosestRay final : public b2RayCastCallback {
 public:
  ClosestRay(int mask, bool hitTriggers) : mask(mask), hitTriggers(hitTriggers) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    if (collider == nullptr || (fixture->IsSensor() && !hitTriggers) ||
        !PhysicsSystem::InMask(collider->gameObject().layer(), mask)) {
      return -1.0f;  // ignore, keep going
    }
    if (best == nullptr || fraction < bestFraction) {
      best = collider;
      bestPoint = point;
      bestNormal = normal;
      bestFraction = fraction;
    }
    return fraction;  // clip the ray here
  }

  Collider2D* best = nullptr;
  b2Vec2 bestPoint{0.0f, 0.0f};
  b2Vec2 bestNormal{0.0f, 0.0f};
  float bestFraction = 1.0f;

 private:
  int mask;
  bool hitTriggers;
};

class Nearby final : public b2QueryCallback {
 public:
  explicit Nearby(std::vector<Collider2D*>& into) : found(into) { found.clear(); }
  bool ReportFixture(b2Fixture* fixture) override {
    auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    // A chain reports each of its edges: keep one entry per collider.
    if (collider != nullptr && std::find(found.begin(), found.end(), collider) == found.end()) {
      found.push_back(collider);
    }
    return true;
  }
  std::vector<Collider2D*>& found;
};

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : owner(&engine), tracker(std::make_unique<ContactTracker>(*this)) {
  box2dWorld = std::make_unique<b2World>(b2Vec2(gravityValue.x, gravityValue.y));
  std::fill(std::begin(layerMatrix), std::end(layerMatrix), ~0u);
  box2dWorld->SetContactListener(tracker.get());
  box2dWorld->SetContactFilter(tracker.get());
  box2dWorld->SetDestructionListener(tracker.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  ground = box2dWorld->CreateBody(&def);
}

PhysicsSystem::~PhysicsSystem() {
  // The world goes with this system; components that outlive it must not reach into it.
  for (Rigidbody2D* body : bodies) {
    body->rt->system = nullptr;
    body->rt->body = nullptr;
    body->rt->constraintJoint = nullptr;
  }
  for (Collider2D* collider : colliders) {
    collider->rt->system = nullptr;
    collider->rt->body = nullptr;
    collider->rt->ownBody = nullptr;
    collider->rt->attached = nullptr;
    collider->rt->fixtures.clear();
  }
  for (WheelJoint2D* joint : joints) {
    joint->rt->system = nullptr;
    joint->rt->joint = nullptr;
  }
  for (Collider* collider : colliders3D) {
    collider->system = nullptr;
  }
  box2dWorld.reset();
}

PhysicsSystem& PhysicsSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<PhysicsSystem>()) {
    return *system;
  }
  return engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
}

void PhysicsSystem::SetGravity(glm::vec2 value) {
  if (!IsFinite(value)) {
    Log::Warning("gravity is not a number; ignored");
    return;
  }
  gravityValue = value;
  box2dWorld->SetGravity(b2Vec2(value.x, value.y));
  for (b2Body* body = box2dWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    body->SetAwake(true);  // a sleeping body would not notice
  }
}

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
    Log::Warning("layer collision: layers are 0 to 31, got " + std::to_string(layerA) + " and " +
                 std::to_string(layerB));
    return;
  }
  auto set = [&](int row, int column) {
    if (ignore) {
      layerMatrix[row] &= ~(1u << column);
    } else {
      layerMatrix[row] |= 1u << column;
    }
  };
  set(layerA, layerB);
  set(layerB, layerA);
  isLayerMatrixDirty = true;
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersCollide(layerA, layerB); }

bool PhysicsSystem::LayersCollide(int layerA, int layerB) const {
  return ((layerMatrix[LayerIndex(layerA)] >> static_cast<unsigned>(LayerIndex(layerB))) & 1u) != 0;
}

int PhysicsSystem::BodyCount() const { return box2dWorld->GetBodyCount() - 1; }

void PhysicsSystem::Register(Rigidbody2D& body) {
  body.rt->system = this;
  bodies.push_back(&body);
  ++bodiesVersion;
}

void PhysicsSystem::Unregister(Rigidbody2D& body) {
  bodies.erase(std::remove(bodies.begin(), bodies.end(), &body), bodies.end());
  body.rt->system = nullptr;
  ++bodiesVersion;
}

void PhysicsSystem::Register(Collider2D& collider) {
  collider.rt->system = this;
  if (collider.rt->id == 0) {
    collider.rt->id = nextColliderId++;
  }
  colliders.push_back(&collider);
}

void PhysicsSystem::Unregister(Collider2D& collider) {
  colliders.erase(std::remove(colliders.begin(), colliders.end(), &collider), colliders.end());
  collider.rt->system = nullptr;
}

void PhysicsSystem::Register(WheelJoint2D& joint) {
  joint.rt->system = this;
  joints.push_back(&joint);
}

void PhysicsSystem::Unregister(WheelJoint2D& joint) {
  joints.erase(std::remove(joints.begin(), joints.end(), &joint), joints.end());
  joint.rt->system = nullptr;
}

void PhysicsSystem::Register(Collider& collider) {
  collider.system = this;
  colliders3D.push_back(&collider);
}

void PhysicsSystem::Unregister(Collider& collider) {
  colliders3D.erase(std::remove(colliders3D.begin(), colliders3D.end(), &collider), colliders3D.end());
  collider.system = nullptr;
}

void PhysicsSystem::ReleaseJointsOf(const Rigidbody2D& body) {
  for (WheelJoint2D* joint : joints) {
    if (joint->Uses(&body)) {
      joint->DestroyJoint();
    }
  }
}

std::vector<Collider2D*> PhysicsSystem::CollidersOn(const Rigidbody2D& body) const {
  std::vector<Collider2D*> found;
  for (Collider2D* collider : colliders) {
    if (collider->rt->attached == &body) {
      found.push_back(collider);
    }
  }
  return found;
}

const std::vector<Rigidbody2D*>& PhysicsSystem::BodiesByDepth() {
  // Parents before children: writing a parent's pose moves its children's objects. Sorted again
  // only when a body comes or goes or an object changes parent.
  if (orderedVersion == bodiesVersion && orderedHierarchy == GameObject::HierarchyChangeCount()) {
    return orderedBodies;
  }
  orderedVersion = bodiesVersion;
  orderedHierarchy = GameObject::HierarchyChangeCount();
  depthScratch.clear();
  for (Rigidbody2D* body : bodies) {
    depthScratch.emplace_back(body->Depth(), body);
  }
  std::stable_sort(depthScratch.begin(), depthScratch.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  orderedBodies.clear();
  for (const auto& entry : depthScratch) {
    orderedBodies.push_back(entry.second);
  }
  return orderedBodies;
}

void PhysicsSystem::Sync(double stepS) {
  // Steps always look everywhere; queries skip the transform checks while nothing has moved.
  bool checkMoves = stepS > 0.0 || Transform::anyChangeCount() != syncedChanges;
  // By index: syncing never adds to or removes from these lists.
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    bodies[i]->SyncBeforeStep(stepS, checkMoves);
  }
  float reach = 0.0f;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    colliders[i]->Sync(stepS > 0.0, checkMoves);
    reach = std::max(reach, colliders[i]->QueryReach());
  }
  queryReach = reach;
  if (stepS > 0.0) {
    // Joints only matter to the step, not to queries.
    for (std::size_t i = 0; i < joints.size(); ++i) {
      joints[i]->Sync();
    }
  }
  if (isLayerMatrixDirty) {
    RefilterAll();
    isLayerMatrixDirty = false;
  }
  syncedChanges = Transform::anyChangeCount();
}

void PhysicsSystem::RefilterAll() {
  for (b2Body* body = box2dWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
      fixture->Refilter();
    }
  }
}

void PhysicsSystem::SyncTransforms() { Sync(0.0); }

void PhysicsSystem::PhysicsStep(double stepS) {
  Sync(stepS);
  box2dWorld->Step(static_cast<float>(stepS), velocityIterations, positionIterations);
  ++stepsTaken;
  const std::vector<Rigidbody2D*>& ordered = BodiesByDepth();
  for (Rigidbody2D* body : ordered) {
    body->AfterStep();
  }
  // Poses go back to the objects in one pass after the step, parents first; a static body under a
  // moving one follows at the next step like any moved object.
  {
    OwnWrites writes(*this);
    for (Rigidbody2D* body : ordered) {
      if (body->rt->body != nullptr && body->bodyType != Rigidbody2D::BodyType::Static) {
        body->WritePose(body->rt->physicsPose);
      }
    }
  }
  tracker->Deliver(*box2dWorld);
}

template <typename Choose, typename Write>
void PhysicsSystem::WritePoses(const std::vector<Rigidbody2D*>& ordered, Choose choose, Write write) {
  // Which objects the game moved is settled before anything is written: writing a parent moves
  // its children's objects too.
  for (Rigidbody2D* body : ordered) {
    body->rt->isMovedByGame = body->HasObjectMoved();
  }
  writtenObjects.clear();
  for (Rigidbody2D* body : ordered) {
    if (body->rt->isMovedByGame) {
      continue;
    }
    bool isChosen = choose(*body);
    bool isUnderWritten = false;
    if (!writtenObjects.empty()) {
      for (const GameObject* at = body->gameObject().parent(); at != nullptr && !isUnderWritten; at = at->parent()) {
        isUnderWritten = std::find(writtenObjects.begin(), writtenObjects.end(), at) != writtenObjects.end();
      }
    }
    if (isChosen || isUnderWritten) {
      write(*body, isChosen);
      writtenObjects.push_back(&body->gameObject());
    }
  }
}

void PhysicsSystem::BeginFrame() {
  // A frame of no game time (the game paused) takes no step and shows the same blend as the frame
  // before: the objects stay where they are, so a still screen is not redrawn.
  if (engine().clock().frameUs == 0) {
    return;
  }
  // Back to the exact poses of the last step for this frame's physics steps.
  const std::vector<Rigidbody2D*>& ordered = BodiesByDepth();
  bool isAnyBlended = false;
  for (Rigidbody2D* body : ordered) {
    isAnyBlended = isAnyBlended || body->rt->isShowingBlend;
  }
  if (!isAnyBlended) {
    return;
  }
  OwnWrites writes(*this);
  WritePoses(
      ordered, [](Rigidbody2D& body) { return body.rt->isShowingBlend && body.rt->body != nullptr; },
      [](Rigidbody2D& body, bool) {
        if (body.rt->body != nullptr) {
          body.WritePose(body.rt->physicsPose);
        }
      });
  for (Rigidbody2D* body : ordered) {
    body->rt->isShowingBlend = false;  // also the ones the game moved meanwhile
  }
}

void PhysicsSystem::AfterPhysics(double interpolation) {
  if (engine().clock().frameUs == 0) {
    return;  // no step since the last blend, and the fraction has not moved either
  }
  float alpha = static_cast<float>(std::clamp(interpolation, 0.0, 1.0));
  const std::vector<Rigidbody2D*>& ordered = BodiesByDepth();
  auto isBlended = [](Rigidbody2D& body) {
    return body.interpolate && body.rt->body != nullptr && body.bodyType != Rigidbody2D::BodyType::Static &&
           !(body.rt->previousPose == body.rt->physicsPose);
  };
  bool isAnyBlended = false;
  for (Rigidbody2D* body : ordered) {
    isAnyBlended = isAnyBlended || isBlended(*body);
  }
  if (!isAnyBlended) {
    return;
  }
  OwnWrites writes(*this);
  WritePoses(ordered, isBlended, [alpha](Rigidbody2D& body, bool isChosen) {
    if (body.rt->body == nullptr) {
      return;
    }
    if (isChosen) {
      body.WritePose(Pose2D::Lerp(body.rt->previousPose, body.rt->physicsPose, alpha));
      body.rt->isShowingBlend = true;
    } else {
      body.WritePose(body.rt->physicsPose);
    }
  });
}

namespace {

bool IsUsableRay(glm::vec2 origin, glm::vec2 direction, float distance) {
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(distance) || distance < 0.0f ||
      !(glm::length(direction) > 0.0f)) {
    Log::Warning("2D ray cast: the origin, direction or distance is not usable; nothing hit");
    return false;
  }
  return true;
}

}  // namespace

RaycastHit2D PhysicsSystem::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
  if (!IsUsableRay(origin, direction, distance)) {
    return RaycastHit2D{};
  }
  SyncTransforms();
  return CastSynced(origin, direction, distance, layerMask);
}

void PhysicsSystem::Raycast(std::span<const Physics2D::Ray2D> rays, std::span<RaycastHit2D> hits, int layerMask) {
  if (hits.size() != rays.size()) {
    Log::Error("2D ray casts: " + std::to_string(rays.size()) + " rays but room for " + std::to_string(hits.size()) +
               " hits; nothing cast");
    return;
  }
  bool isSynced = false;
  for (std::size_t i = 0; i < rays.size(); ++i) {
    const Physics2D::Ray2D& ray = rays[i];
    if (!IsUsableRay(ray.origin, ray.direction, ray.distance)) {
      hits[i] = RaycastHit2D{};
      continue;
    }
    // A cast changes nothing in the world, so one sync serves every ray.
    if (!isSynced) {
      SyncTransforms();
      isSynced = true;
    }
    hits[i] = CastSynced(ray.origin, ray.direction, ray.distance, layerMask);
  }
}

RaycastHit2D PhysicsSystem::CastSynced(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
  RaycastHit2D result;
  glm::vec2 dir = direction / glm::length(direction);
  if (Ref<Collider2D> inside = FindContaining(origin, layerMask)) {
    result.collider = inside;
    result.rigidbody = inside->attachedRigidbody();
    result.point = origin;
    result.normal = -dir;
    return result;
  }
  float reach = std::min(distance, kLongestRay);
  b2Vec2 from(origin.x, origin.y);
  b2Vec2 to = from + reach * b2Vec2(dir.x, dir.y);
  // Box2D asserts on a ray of no length (also one lost to rounding far from the origin).
  if (!((to - from).LengthSquared() > 0.0f)) {
    return result;
  }
  ClosestRay ray(layerMask, hitTriggers);
  box2dWorld->RayCast(&ray, from, to);
  if (ray.best == nullptr) {
    return result;
  }
  float hitDistance = ray.bestFraction * reach;
  if (reach > kPreciseRay) {
    ClosestRay precise(layerMask, hitTriggers);
    float shortReach = hitDistance + 1.0f;
    box2dWorld->RayCast(&precise, from, from + shortReach * b2Vec2(dir.x, dir.y));
    if (precise.best != nullptr) {
      ray = precise;
      hitDistance = precise.bestFraction * shortReach;
    }
  }
  result.collider = Ref<Collider2D>(ray.best);
  result.rigidbody = ray.best->attachedRigidbody();
  result.point = origin + dir * hitDistance;
  result.normal = glm::vec2(ray.bestNormal.x, ray.bestNormal.y);
  if (glm::dot(result.normal, dir) > 0.0f) {
    result.normal = -result.normal;
  }
  result.distance = hitDistance;
  result.fraction = std::isfinite(distance) ? hitDistance / distance : 0.0f;
  return result;
}

Ref<Collider2D> PhysicsSystem::OverlapPoint(glm::vec2 point, int layerMask) {
  if (!IsFinite(point)) {
    return nullptr;
  }
  SyncTransforms();
  return FindContaining(point, layerMask);
}

Ref<Collider2D> PhysicsSystem::FindContaining(glm::vec2 point, int layerMask) {
  // Every collider that contains the point is a candidate; the oldest of them answers, so any
  // wider set of candidates gives the same answer. A world of few colliders asks each of them:
  // that is cheaper than walking a tree that holds every edge of the terrain.
  const std::vector<Collider2D*>* candidates = &colliders;
  if (colliders.size() > kAskEveryColliderUpTo) {
    // Fixture bounds cover solid shapes. An edge chain's solid band reaches beyond its bounds, and
    // a box that wide would gather dozens of its edges from the tree: chains answer for themselves
    // from their own index instead.
    const float margin = 1e-4f;
    b2AABB box;
    box.lowerBound = b2Vec2(point.x - margin, point.y - margin);
    box.upperBound = b2Vec2(point.x + margin, point.y + margin);
    Nearby nearby(nearbyScratch);
    box2dWorld->QueryAABB(&nearby, box);
    if (queryReach > 0.0f) {
      for (Collider2D* collider : colliders) {
        if (collider->QueryReach() > 0.0f &&
            std::find(nearby.found.begin(), nearby.found.end(), collider) == nearby.found.end()) {
          nearby.found.push_back(collider);
        }
      }
    }
    candidates = &nearby.found;
  }
  Collider2D* found = nullptr;
  for (Collider2D* collider : *candidates) {
    if ((collider->rt->builtTrigger && !hitTriggers) || !InMask(collider->gameObject().layer(), layerMask)) {
      continue;
    }
    if ((found == nullptr || collider->rt->id < found->rt->id) && collider->OverlapPoint(point)) {
      found = collider;
    }
  }
  return Ref<Collider2D>(found);
}

bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  hit = RaycastHit{};
  float length = glm::length(ray.direction);
  if (!(length > 0.0f) || std::isnan(maxDistance) || !std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) ||
      !std::isfinite(ray.origin.z)) {
    Log::Warning("3D ray cast: the ray or distance is not usable; nothing hit");
    return false;
  }
  Ray unit{ray.origin, ray.direction / length};
  bool isHit = false;
  // A cast only reads the colliders (none comes or goes meanwhile): no copy of the list.
  for (Collider* collider : colliders3D) {
    if (!collider->isActiveAndEnabled() || !InMask(collider->gameObject().layer(), layerMask)) {
      continue;
    }
    RaycastHit candidate;
    float limit = isHit ? hit.distance : maxDistance;
    if (collider->Raycast(unit, candidate, limit) && (!isHit || candidate.distance < hit.distance)) {
      hit = candidate;
      isHit = true;
    }
  }
  return isHit;
}

}  // namespace platform

// Box2D times every step and solver phase for a profile we never read; on Linux each reading is
// a gettimeofday call, about a tenth of a race step. These definitions take the place of the
// library's (its calls go through the dynamic linker, and a static Box2D no longer needs its
// own), so the readings cost nothing. They live here so that any program with physics links them.
b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
