#pragma once

// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or an
// ancestor (several colliders make one compound body), or is static when there is none. Its shape
// follows its object's scale and its place under the body. Fields may be edited at any time; they
// apply before the next physics step or query.
//
// Contact callbacks go to the components of the collider's object and, when the body sits on
// another object, to that object's components too (see PhysicsSystem for when they arrive).

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/FreshOnCopy.h"
#include "platform/physics/Pose2D.h"
#include "platform/physics/ShapeGeometry.h"
#include "platform/physics/TransformStamp.h"

class b2Body;
class b2Fixture;

namespace platform {

class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  glm::vec2 offset{0.0f};   // in the object's local units
  float friction = 0.4f;    // combined with the other collider's as sqrt(a * b)
  float bounciness = 0.0f;  // the larger of the two colliders' values wins
  bool isTrigger = false;   // reports entry and exit, collides with nothing

  ~Collider2D() override;

  Ref<Rigidbody2D> attachedRigidbody() const;
  // Whether a world point lies inside the collider (an edge chain: within its solid band).
  virtual bool OverlapPoint(glm::vec2 worldPoint) const;
  // True while the collider is in the world.
  bool isSimulated() const { return !rt->fixtures.empty(); }

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;

  void OnEnable() override;
  void OnDisable() override;

  // The shape in the object's local units, offset applied.
  virtual void Describe(std::vector<ShapeGeometry>& out) const = 0;
  // Whether the shape fields differ from the ones last built; RememberShape records them. Long
  // point lists are compared only when asked (at steps, and for colliders built since the last).
  virtual bool ShapeChanged(bool withPointLists) const = 0;
  virtual void RememberShape() = 0;
  // The shape as built, in the body's frame (edge chains keep it for OverlapPoint).
  virtual void ShapeBuilt(const std::vector<ShapeGeometry>& /*placed*/) {}
  glm::vec2 WorldToBody(glm::vec2 world) const;
  // How far outside its fixtures' bounds OverlapPoint may still say yes.
  virtual float QueryReach() const { return 0.0f; }

 private:
  friend class PhysicsSystem;
  friend class Rigidbody2D;
  friend class ContactTracker;

  struct Runtime {
    PhysicsSystem* system = nullptr;
    std::uint64_t id = 0;             // registration order: ties in queries go to the older one
    Rigidbody2D* attached = nullptr;  // null: static, on ownBody
    b2Body* body = nullptr;           // where the fixtures live
    b2Body* ownBody = nullptr;        // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures;
    glm::mat4 builtPlacement{1.0f};
    bool isBuiltPlacementNaN = false;  // builtPlacement != builtPlacement
    // What the placement was computed from: the transforms up to the body's object (all of them
    // when static), that object's scale, and whether it was turned about x or y.
    TransformStamp builtStamp;
    glm::vec3 builtFrameScale{1.0f};
    float builtFriction = 0.0f;
    float builtBounciness = 0.0f;
    bool builtTrigger = false;
    glm::vec2 builtOffset{0.0f};
    int builtLayer = 0;
    Pose2D recordedPose;           // the object's pose when static
    unsigned recordedChanges = 0;  // its transform's change count then (a new parent may bring a body)
    bool isBuilt = false;
    bool isFresh = false;  // built since the last step
    // What the last build had to leave out. Reported at the next step or query, not at once:
    // game code sets the shape fields right after adding the component.
    std::string problem;
    bool hasWarned = false;
  };

  // Finds its body (or goes static) and builds its fixtures there.
  void Attach();
  void Detach();
  void Build(b2Body& body, const glm::mat4& placement);
  Rigidbody2D* FindBody() const;
  glm::mat4 PlacementOn(const Rigidbody2D* body) const;
  TransformStamp StampOn(const Rigidbody2D* body) const;
  // Whether the body's own frame turned out of the plane or changed scale; the chain from this
  // collider up to the body is known to be unchanged.
  bool MayHaveMovedWithin(const Rigidbody2D* body) const;
  // Before a step or a query: follows edits of fields, scale, layer and (when static) place.
  // checkMoves false: no transform has changed since the last sync, skip those checks.
  void Sync(bool isStep, bool checkMoves);
  void SyncMaterial();

  FreshOnCopy<Runtime> rt;
};

}  // namespace platform
