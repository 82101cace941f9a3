/*
 * Puts ready-made colliders and bodies into an Engine and logs the contacts they go through. The
 * builders hand back the collider or body a test goes on to use, and the game object is reached
 * through it. ContactProbe turns collision and trigger callbacks into one kind of Event, appends
 * it to a single list in order of arrival, and then runs an optional hook. Events identify objects
 * by name and tag, so a scene with several objects needs distinct names to tell them apart.
 */
#pragma once

// Small builders for physics tests: a ground chain, balls and boxes, and a probe that records the
// contact callbacks it gets.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {

using namespace platform;

constexpr double kStep = 0.02;  // one frame = one physics step, so poses read exactly

inline Ref<EdgeCollider2D> Ground(Engine& engine, std::vector<glm::vec2> points, const std::string& name = "ground") {
  Ref<GameObject> object = engine.CreateGameObject(name);
  Ref<EdgeCollider2D> edge = object->AddComponent<EdgeCollider2D>();
  edge->points = std::move(points);
  return edge;
}

// Spans x from -50 to 50; beyond that there is nothing to land on.
inline Ref<EdgeCollider2D> FlatGround(Engine& engine, float y = 0.0f) {
  return Ground(engine, {{-50.0f, y}, {50.0f, y}});
}

// The body's position is the circle's centre, so a ball at rest on FlatGround at y = 0 stays near
// y = radius.
inline Ref<Rigidbody2D> Ball(Engine& engine, glm::vec2 at, float radius = 0.5f, const std::string& name = "ball") {
  Ref<GameObject> object = engine.CreateGameObject(name);
  object->transform().SetPosition(glm::vec3(at, 0.0f));
  Ref<Rigidbody2D> body = object->AddComponent<Rigidbody2D>();
  object->AddComponent<CircleCollider2D>()->radius = radius;
  return body;
}

// The size is the full width and height: 1 by 1 at the origin reaches from -0.5 to 0.5 each way.
inline Ref<Rigidbody2D> Crate(Engine& engine, glm::vec2 at, glm::vec2 size, const std::string& name = "crate") {
  Ref<GameObject> object = engine.CreateGameObject(name);
  object->transform().SetPosition(glm::vec3(at, 0.0f));
  Ref<Rigidbody2D> body = object->AddComponent<Rigidbody2D>();
  object->AddComponent<BoxCollider2D>()->size = size;
  return body;
}

inline std::uint64_t Steps(Engine& engine) { return PhysicsSystem::Of(engine).stepCount(); }

// Records every contact callback with the physics step it came in.
class ContactProbe : public Component {
 public:
  struct Event {
    std::string kind;  // "enter", "stay", "exit", "trigger enter", "trigger exit"
    std::string other;
    std::string otherTag;
    std::uint64_t step = 0;
    // Stays zero for triggers and for collisions reported without contact points.
    glm::vec2 normal{0.0f};
    glm::vec2 relativeVelocity{0.0f};
    std::string receiver;
  };

  std::vector<Event> events;
  // Runs after each event is recorded; lets a test act inside a callback.
  std::function<void(ContactProbe&, const Event&)> react;

  // Compares whole strings, so counting "enter" leaves out "trigger enter".
  int Count(const std::string& kind) const {
    int n = 0;
    for (const Event& e : events) {
      n += e.kind == kind ? 1 : 0;
    }
    return n;
  }

  void OnCollisionEnter2D(const Collision2D& c) override { Record("enter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { Record("stay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Record("exit", c); }
  void OnTriggerEnter2D(Collider2D& other) override { Record("trigger enter", other); }
  void OnTriggerExit2D(Collider2D& other) override { Record("trigger exit", other); }

 private:
  // Copies names and tags at once, so an event stays readable after the objects are destroyed.
  void Record(const std::string& kind, const Collision2D& c) {
    Event e{kind,  c.gameObject().name(), c.gameObject().tag(), Steps(engine()), glm::vec2(0.0f), c.relativeVelocity,
            name()};
    if (!c.contacts.empty()) {
      e.normal = c.contacts.front().normal;
    }
    Push(e);
  }
  void Record(const std::string& kind, Collider2D& other) {
    Push(Event{kind, other.gameObject().name(), other.gameObject().tag(), Steps(engine()), glm::vec2(0.0f),
               glm::vec2(0.0f), name()});
  }
  void Push(const Event& e) {
    events.push_back(e);
    if (react) {
      // Passes the caller's event rather than events.back(): if the hook causes another event, the
      // list may grow and move its elements.
      react(*this, e);
    }
  }
};

}  // namespace physics_test
