/*
 * Turns Box2D's contact reports into enter, stay and exit callbacks on components. While the world
 * runs, BeginContact and EndContact only count touching fixture pairs per collider pair. After a
 * step, Deliver rereads the contacts that still touch, compares each pair with its state at the
 * previous delivery, and hands the outcome to Send. Send builds each side's view, and SendToSide
 * calls the components of that collider's object and its body's object. Game code therefore runs
 * only from Deliver, when Box2D is no longer iterating.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace platform {
namespace {

// Null when the fixture has no user data. The cast adjusts nothing, so the pointer must have been
// stored as a Collider2D*, not as a base class pointer.
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// A destroy request on an ancestor counts too, so a child stops receiving callbacks as soon as its
// parent is doomed.
bool IsGoingAway(const GameObject& object) {
  for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
    if (at->isDestroyRequested()) {
      return true;
    }
  }
  return false;
}

bool IsLive(const Collider2D& collider) {
  return collider.isAlive() && collider.isActiveAndEnabled() && !IsGoingAway(collider.gameObject());
}

}  // namespace

std::optional<ContactTracker::Keyed> ContactTracker::KeyOf(b2Contact& contact) {
  b2Fixture* fixtureA = contact.GetFixtureA();
  b2Fixture* fixtureB = contact.GetFixtureB();
  Collider2D* a = ColliderOf(fixtureA);
  Collider2D* b = ColliderOf(fixtureB);
  if (a == nullptr || b == nullptr || a == b) {
    return std::nullopt;
  }
  // Box2D may list the fixtures in either order. Sorting by id gives ids 7 and 3 the same key as 3
  // and 7, so all their fixture pairs share one count.
  if (b->rt->id < a->rt->id) {
    std::swap(a, b);
  }
  // The sensor flag is part of the key, so trigger and solid touches of the same two colliders are
  // counted apart.
  return Keyed{Key{a->rt->id, b->rt->id, fixtureA->IsSensor() || fixtureB->IsSensor()}, a, b};
}

// Appends to points without clearing, so a pair touching through several fixtures collects the
// points of all of them. The velocity is overwritten instead; it is b's minus a's, taken at the
// bodies' centres of mass, so spin is left out.
void ContactTracker::ReadContact(b2Contact& contact, const Collider2D& a, std::vector<ContactPoint2D>& points,
                                 glm::vec2& velocity) {
  bool isAFirst = ColliderOf(contact.GetFixtureA()) == &a;
  b2WorldManifold manifold;
  contact.GetWorldManifold(&manifold);
  // Box2D's normal runs from fixture A to fixture B; ours points at collider a.
  glm::vec2 normal(manifold.normal.x, manifold.normal.y);
  if (isAFirst) {
    normal = -normal;
  }
  for (int32 i = 0; i < contact.GetManifold()->pointCount; ++i) {
    points.push_back(
        ContactPoint2D{glm::vec2(manifold.points[i].x, manifold.points[i].y), normal, manifold.separations[i]});
  }
  b2Vec2 va = (isAFirst ? contact.GetFixtureA() : contact.GetFixtureB())->GetBody()->GetLinearVelocity();
  b2Vec2 vb = (isAFirst ? contact.GetFixtureB() : contact.GetFixtureA())->GetBody()->GetLinearVelocity();
  velocity = glm::vec2(vb.x - va.x, vb.y - va.y);
}

void ContactTracker::BeginContact(b2Contact* contact) {
  std::optional<Keyed> keyed = KeyOf(*contact);
  if (!keyed) {
    return;
  }
  Pair& pair = pairs[keyed->key];
  if (!pair.a.isSet()) {
    pair.a = Ref<Collider2D>(keyed->a);
    pair.b = Ref<Collider2D>(keyed->b);
  }
  // Only the first fixture pair takes the snapshot. Box2D reports a begin before solving that
  // contact, so the velocity is still the approach speed; by Deliver it would be the speed after
  // the bounce. A pair that was touching at the last delivery gets no enter and needs no snapshot.
  if (++pair.touching == 1) {
    pair.hasTouchedSince = true;
    if (!pair.wasTouching) {
      pair.enterContacts.clear();
      ReadContact(*contact, *keyed->a, pair.enterContacts, pair.enterVelocity);
    }
  }
}

void ContactTracker::EndContact(b2Contact* contact) {
  // Also called outside a step, when a fixture or body leaves the world: only bookkeeping here.
  std::optional<Keyed> keyed = KeyOf(*contact);
  if (!keyed) {
    return;
  }
  auto it = pairs.find(keyed->key);
  // The entry stays at zero so that Deliver can still send the exit. An end for a pair no longer
  // in the map, as after Clear, is ignored.
  if (it != pairs.end() && it->second.touching > 0) {
    --it->second.touching;
  }
}

// Replaces Box2D's default filter, so the fixtures' own category and mask bits play no part.
bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  Collider2D* a = ColliderOf(fixtureA);
  Collider2D* b = ColliderOf(fixtureB);
  if (a == nullptr || b == nullptr) {
    return true;
  }
  return system->LayersCollide(a->gameObject().layer(), b->gameObject().layer());
}

void ContactTracker::SayGoodbye(b2Joint* joint) {
  // Box2D drops joints with their bodies; ours are released first, this is the safety net.
  auto* wheel = reinterpret_cast<WheelJoint2D*>(joint->GetUserData().pointer);
  // Cleared only if the wheel still holds this very joint; one it has since replaced must not wipe
  // the new pointer.
  if (wheel != nullptr && wheel->rt->joint == joint) {
    wheel->rt->joint = nullptr;
  }
}

void ContactTracker::Deliver(b2World& world) {
  if (pairs.empty()) {
    return;
  }
  for (auto& entry : pairs) {
    entry.second.contacts.clear();
  }
  for (b2Contact* contact = world.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
    if (!contact->IsTouching()) {
      continue;
    }
    std::optional<Keyed> keyed = KeyOf(*contact);
    if (!keyed) {
      continue;
    }
    auto it = pairs.find(keyed->key);
    if (it != pairs.end()) {
      ReadContact(*contact, *keyed->a, it->second.contacts, it->second.velocity);
    }
  }

  // Callbacks may take fixtures out of the world (their end contact only counts down here) but
  // cannot start contacts, so the pairs map gains no entries while this runs.
  keys.clear();
  // Key order is id order, so callbacks come in a repeatable sequence: pair 1 and 5 before pair 2
  // and 3.
  for (const auto& entry : pairs) {
    keys.push_back(entry.first);
  }
  for (const Key& key : keys) {
    auto it = pairs.find(key);
    if (it == pairs.end()) {
      continue;
    }
    Pair& pair = it->second;
    bool isTouching = pair.touching > 0;
    bool wasTouching = pair.wasTouching;
    bool hasTouched = pair.hasTouchedSince;
    // Stored before any callback runs. If an enter callback disables a collider, the count drops
    // to zero while wasTouching is already true, and the next delivery sends the exit.
    pair.wasTouching = isTouching;
    pair.hasTouchedSince = false;
    if (isTouching && !wasTouching) {
      Send(pair, Kind::Enter, key.isTrigger, pair.enterContacts, pair.enterVelocity);
    } else if (isTouching) {
      if (!key.isTrigger) {
        Send(pair, Kind::Stay, false, pair.contacts, pair.velocity);
      }
    } else if (wasTouching) {
      Send(pair, Kind::Exit, key.isTrigger, {}, glm::vec2(0.0f));
    } else if (hasTouched) {
      // Touched and parted within one step.
      Send(pair, Kind::Enter, key.isTrigger, pair.enterContacts, pair.enterVelocity);
      Send(pair, Kind::Exit, key.isTrigger, {}, glm::vec2(0.0f));
    }
    // Read again after the callbacks: a pair whose count fell during them still owes an exit and
    // must stay.
    if (pair.touching == 0 && !pair.wasTouching && !pair.hasTouchedSince) {
      pairs.erase(it);
    }
  }
}

void ContactTracker::Send(Pair& pair, Kind kind, bool isTrigger, const std::vector<ContactPoint2D>& points,
                          glm::vec2 velocity) {
  Collider2D* a = pair.a.Get();
  Collider2D* b = pair.b.Get();
  if (a == nullptr || b == nullptr) {
    return;
  }
  for (int side = 0; side < 2; ++side) {
    Collider2D& self = side == 0 ? *a : *b;
    Collider2D& other = side == 0 ? *b : *a;
    // Only the receiving side has to be live, so disabling one collider still lets the other hear
    // the exit.
    if (!IsLive(self)) {
      continue;
    }
    // One scratch collision, refilled per side: resting piles send many stays every step.
    Collision2D& collision = scratch;
    if (!isTrigger) {
      collision.collider = side == 0 ? pair.b : pair.a;
      collision.otherCollider = side == 0 ? pair.a : pair.b;
      collision.rigidbody = other.attachedRigidbody();
      collision.otherRigidbody = self.attachedRigidbody();
      collision.contacts.assign(points.begin(), points.end());
      collision.relativeVelocity = side == 0 ? velocity : -velocity;
      // Points and velocity are stored from a's view. For b both flip: a velocity of (3, 0)
      // becomes (-3, 0). The normals are turned in the scratch copy, leaving the pair's own points
      // intact.
      if (side == 1) {
        for (ContactPoint2D& point : collision.contacts) {
          point.normal = -point.normal;
        }
      }
    }
    SendToSide(self, other, kind, isTrigger, collision);
  }
}

void ContactTracker::SendToSide(Collider2D& self, Collider2D& other, Kind kind, bool isTrigger,
                                const Collision2D& collision) {
  GameObject& own = self.gameObject();
  GameObject* bodyObject = self.rt->attached != nullptr ? &self.rt->attached->gameObject() : nullptr;
  // Every step of a touch would call each component's stay hook: leave out those without one.
  const bool isStay = kind == Kind::Stay && !isTrigger;
  // Collected before the first call, because a callback may add or remove components while the
  // list is walked.
  receivers.clear();
  for (const auto& component : own.components()) {
    if (!isStay || !component->leavesCollisionStayAlone()) {
      receivers.emplace_back(component.get());
    }
  }
  // When the body sits on the collider's own object, its components are already listed and must
  // not be called twice.
  if (bodyObject != nullptr && bodyObject != &own && bodyObject->isAlive()) {
    for (const auto& component : bodyObject->components()) {
      if (!isStay || !component->leavesCollisionStayAlone()) {
        receivers.emplace_back(component.get());
      }
    }
  }
  for (auto& receiver : receivers) {
    // Re-checked before each call: an earlier callback may have switched either side off.
    if (!IsLive(self) || !receiver || !receiver->isActiveAndEnabled() || IsGoingAway(receiver->gameObject())) {
      continue;
    }
    Component& target = *receiver.Get();
    if (isTrigger) {
      if (kind == Kind::Enter) {
        target.OnTriggerEnter2D(other);
      } else if (kind == Kind::Exit) {
        target.OnTriggerExit2D(other);
      }
    } else if (kind == Kind::Enter) {
      target.OnCollisionEnter2D(collision);
    } else if (kind == Kind::Stay) {
      target.OnCollisionStay2D(collision);
    } else {
      target.OnCollisionExit2D(collision);
    }
  }
}

}  // namespace platform
