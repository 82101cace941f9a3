#pragma once

// The physics world of one engine (Box2D underneath), created the first time a body, collider or
// query needs it.
//
// Each physics step (the engine's fixed step, 0.02 s unless set): FixedUpdate of every component,
// then here: edits of transforms and fields are carried into the world, the world steps (8
// velocity and 3 position iterations), bodies write their poses back to their objects, and then
// the contact callbacks queued during the step are delivered: collision enter, stay (every later
// step while touching) and exit, trigger enter and exit, in a fixed order (older collider pair
// first). Nothing changes the world inside Box2D's own callbacks. A component whose object was
// deactivated or destroyed (or asked to be) while callbacks are being delivered gets none after
// that; a collider taken out of the world between steps sends exit to the other side at the next
// step. Contacts need a dynamic body on at least one side: static and kinematic colliders (and
// triggers on them) do not touch each other. After the frame's steps, interpolating bodies show
// their blended pose (AfterPhysics) and get their exact pose back at the start of the next frame.

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Ray.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RaycastHit2D.h"

class b2World;
class b2Body;

namespace platform {

class Collider;
class Collider2D;
class ContactTracker;
class Rigidbody2D;
class WheelJoint2D;

class PhysicsSystem final : public EngineSystem {
 public:
  static constexpr int kLayerCount = 32;
  // Point queries in a world of at most this many colliders test each one instead of the tree.
  static constexpr std::size_t kAskEveryColliderUpTo = 24;

  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  static PhysicsSystem& Of(Engine& engine);

  glm::vec2 gravity() const { return gravityValue; }
  void SetGravity(glm::vec2 value);
  bool queriesHitTriggers() const { return hitTriggers; }
  void SetQueriesHitTriggers(bool value) { hitTriggers = value; }
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  bool LayersCollide(int layerA, int layerB) const;

  RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask);
  void Raycast(std::span<const Physics2D::Ray2D> rays, std::span<RaycastHit2D> hits, int layerMask);
  Ref<Collider2D> OverlapPoint(glm::vec2 point, int layerMask);
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);

  // Carries edits of transforms and fields into the world now (done before every step and query;
  // edits of the point lists of colliders that have been through a step wait for the next step).
  void SyncTransforms();
  std::uint64_t stepCount() const { return stepsTaken; }
  // The Box2D world underneath, for the benchmark that steps the same bodies without this layer
  // (the yardstick of the layer's own cost). Game code never touches it.
  b2World& box2dWorldForBench() { return *box2dWorld; }
  int velocityIterationCount() const { return velocityIterations; }
  int positionIterationCount() const { return positionIterations; }
  int BodyCount() const;  // Box2D bodies, including the static bodies of lone colliders

  void BeginFrame() override;
  void PhysicsStep(double stepS) override;
  void AfterPhysics(double interpolation) override;

  static int LayerIndex(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }
  static bool InMask(int layer, int layerMask) {
    return ((static_cast<unsigned>(layerMask) >> static_cast<unsigned>(LayerIndex(layer))) & 1u) != 0;
  }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class WheelJoint2D;
  friend class Collider;
  friend class ContactTracker;

  // While one lives, the transform writes are the physics layer's own: they do not make queries
  // look for moved objects (unless something else moved since the last sync).
  class OwnWrites {
   public:
    explicit OwnWrites(PhysicsSystem& system)
        : system(system), wasInSync(Transform::anyChangeCount() == system.syncedChanges) {}
    ~OwnWrites() {
      if (wasInSync) {
        system.syncedChanges = Transform::anyChangeCount();
      }
    }
    OwnWrites(const OwnWrites&) = delete;
    OwnWrites& operator=(const OwnWrites&) = delete;

   private:
    PhysicsSystem& system;
    bool wasInSync;
  };

  b2World& world() { return *box2dWorld; }
  b2Body& groundBody() { return *ground; }
  Engine& engine() { return *owner; }

  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  void Register(WheelJoint2D& joint);
  void Unregister(WheelJoint2D& joint);
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // Joints that hold this body lose their Box2D joint (rebuilt when both bodies are back).
  void ReleaseJointsOf(const Rigidbody2D& body);
  std::vector<Collider2D*> CollidersOn(const Rigidbody2D& body) const;
  const std::vector<Rigidbody2D*>& BodiesByDepth();
  // Writes the chosen bodies' poses in depth order. A body under one that was written is written
  // again too (its object moved with its parent's), unless the game moved it since the last
  // write: that move is left for the next step to carry into the world.
  template <typename Choose, typename Write>
  void WritePoses(const std::vector<Rigidbody2D*>& ordered, Choose choose, Write write);
  void Sync(double stepS);
  // A usable 2D ray cast into the world as it stands (synced by the caller).
  RaycastHit2D CastSynced(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask);
  Ref<Collider2D> FindContaining(glm::vec2 point, int layerMask);
  void RefilterAll();

  Engine* owner;
  std::unique_ptr<ContactTracker> tracker;
  std::unique_ptr<b2World> box2dWorld;
  b2Body* ground = nullptr;
  glm::vec2 gravityValue{0.0f, -9.81f};
  bool hitTriggers = false;
  std::uint32_t layerMatrix[kLayerCount];
  int velocityIterations = 8;
  int positionIterations = 3;
  std::uint64_t stepsTaken = 0;
  std::uint64_t nextColliderId = 1;
  float queryReach = 0.0f;
  // Transform::anyChangeCount() when the world last agreed with every object's transform: while
  // it stands, queries need not look for moved objects.
  std::uint64_t syncedChanges = ~0ull;  // how far below an edge chain a point may still count as inside
  bool isLayerMatrixDirty = false;

  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<WheelJoint2D*> joints;
  std::vector<Collider2D*> nearbyScratch;  // reused by FindContaining
  std::uint64_t bodiesVersion = 1;         // bumped when a body registers or leaves
  std::uint64_t orderedVersion = 0;
  std::uint64_t orderedHierarchy = 0;
  std::vector<const GameObject*> writtenObjects;  // objects WritePoses has written, this pass
  std::vector<Collider*> colliders3D;
  std::vector<std::pair<int, Rigidbody2D*>> depthScratch;
  std::vector<Rigidbody2D*> orderedBodies;
};

}  // namespace platform
