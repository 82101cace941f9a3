#pragma once

// Box2D's listener for the physics world: records contact begin and end per collider pair while
// Box2D runs (it never changes the world), filters pairs by the layer matrix, and after a step
// delivers the callbacks to the components.
//
// A pair of colliders is one contact however many fixtures touch (a concave polygon is several
// triangles, an edge chain two chains): enter when the first fixture pair starts touching, exit
// when the last one stops. What is delivered compares the pair at this delivery with the last
// one, so a fixture rebuilt between steps (a collider resized while touching) reads as stay.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collision2D.h"

namespace platform {

class PhysicsSystem;

class ContactTracker final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  explicit ContactTracker(PhysicsSystem& system) : system(&system) {}

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* /*fixture*/) override {}

  // After a world step: enter, stay and exit callbacks for every pair that needs one.
  void Deliver(b2World& world);
  void Clear() { pairs.clear(); }
  std::size_t pairCount() const { return pairs.size(); }

 private:
  struct Key {
    std::uint64_t a;
    std::uint64_t b;
    bool isTrigger;
    auto operator<=>(const Key&) const = default;  // NOLINT(modernize-use-nullptr): a false report on <=>
  };
  struct Pair {
    Ref<Collider2D> a;  // the collider with the smaller id
    Ref<Collider2D> b;
    int touching = 0;  // fixture pairs touching now
    bool wasTouching = false;
    bool hasTouchedSince = false;
    std::vector<ContactPoint2D> enterContacts;  // normals towards a
    glm::vec2 enterVelocity{0.0f};              // b's body velocity minus a's
    std::vector<ContactPoint2D> contacts;
    glm::vec2 velocity{0.0f};
  };
  enum class Kind { Enter, Stay, Exit };

  // The two colliders of a contact in key order (a has the smaller id), or nothing for a
  // contact that is not between two of our distinct colliders.
  struct Keyed {
    Key key;
    Collider2D* a;
    Collider2D* b;
  };
  static std::optional<Keyed> KeyOf(b2Contact& contact);
  static void ReadContact(b2Contact& contact, const Collider2D& a, std::vector<ContactPoint2D>& points,
                          glm::vec2& velocity);
  void Send(Pair& pair, Kind kind, bool isTrigger, const std::vector<ContactPoint2D>& points, glm::vec2 velocity);
  void SendToSide(Collider2D& self, Collider2D& other, Kind kind, bool isTrigger, const Collision2D& collision);

  PhysicsSystem* system;
  std::map<Key, Pair> pairs;
  // Reused between deliveries (never re-entered: callbacks cannot step the world).
  Collision2D scratch;
  std::vector<Ref<Component>> receivers;
  std::vector<Key> keys;
};

}  // namespace platform
